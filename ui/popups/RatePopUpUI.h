#pragma once

#include <string>

#include "ui/PopUpUI.h"

namespace Quorrel {

/// The RateUI pop-up: RateLogic decides and opens it.
class RatePopUpUI : public PopUpUI {
  public:
    RatePopUpUI() : PopUpUI(PopUpUIType::RateUI) {}
    bool IsNeedToShow() override;
    void Show() override;
    /// The store build decides which rate window opens.
    std::string GetUIName() const override;
};

}  // namespace Quorrel
