#pragma once

#include "ui/PopUpUI.h"

namespace Quorrel {

/// The DailyRewardUI pop-up: DailyRewardLogic decides and opens it.
class DailyRewardPopUpUI : public PopUpUI {
  public:
    DailyRewardPopUpUI() : PopUpUI(PopUpUIType::DailyRewardUI) {}
    bool IsNeedToShow() override;
    void Show() override;
};

}  // namespace Quorrel
