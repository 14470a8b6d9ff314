#pragma once

#include "ui/PopUpUI.h"

namespace Quorrel {

/// The AllowTrackingUI pop-up: AllowTrackingLogic decides and opens it.
class AllowTrackingPopUpUI : public PopUpUI {
  public:
    AllowTrackingPopUpUI() : PopUpUI(PopUpUIType::AllowTrackingUI) {}
    bool IsNeedToShow() override;
    void Show() override;
};

}  // namespace Quorrel
