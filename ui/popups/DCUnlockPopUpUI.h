#pragma once

#include "ui/PopUpUI.h"

namespace Quorrel {

/// The DCUnlockUI pop-up: DCUnlockLogic decides and opens it.
class DCUnlockPopUpUI : public PopUpUI {
  public:
    DCUnlockPopUpUI() : PopUpUI(PopUpUIType::DCUnlockUI) {}
    bool IsNeedToShow() override;
    void Show() override;
};

}  // namespace Quorrel
