#pragma once

#include "ui/PopUpUI.h"

namespace Quorrel {

/// The VadEridStartUI pop-up: VadEridLogic decides and opens it.
class VadEridStartPopUpUI : public PopUpUI {
  public:
    VadEridStartPopUpUI() : PopUpUI(PopUpUIType::VadEridStartUI) {}
    bool IsNeedToShow() override;
    void Show() override;
};

}  // namespace Quorrel
