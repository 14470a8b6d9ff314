#pragma once

#include "ui/PopUpUI.h"

namespace Quorrel {

/// The CoffeeTimeUI pop-up: GoldenLogic decides and opens it.
class CoffeeTimePopUpUI : public PopUpUI {
  public:
    CoffeeTimePopUpUI() : PopUpUI(PopUpUIType::CoffeeTimeUI) {}
    bool IsNeedToShow() override;
    void Show() override;
};

}  // namespace Quorrel
