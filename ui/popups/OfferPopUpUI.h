#pragma once

#include "ui/PopUpUI.h"

namespace Quorrel {

/// The OfferUI pop-up: OfferLogic decides and opens it.
class OfferPopUpUI : public PopUpUI {
  public:
    OfferPopUpUI() : PopUpUI(PopUpUIType::OfferUI) {}
    bool IsNeedToShow() override;
    void Show() override;
};

}  // namespace Quorrel
