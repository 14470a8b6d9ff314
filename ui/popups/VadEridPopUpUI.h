#pragma once

#include "ui/PopUpUI.h"

namespace Quorrel {

/// The VadEridUI pop-up: VadEridLogic decides and opens it.
class VadEridPopUpUI : public PopUpUI {
  public:
    VadEridPopUpUI() : PopUpUI(PopUpUIType::VadEridUI) {}
    bool IsNeedToShow() override;
    void Show() override;
};

}  // namespace Quorrel
