#pragma once

#include "ui/PopUpUI.h"

namespace Quorrel {

/// The RedUzavUI pop-up: RedUzavLogic decides and opens it.
class RedUzavPopUpUI : public PopUpUI {
  public:
    RedUzavPopUpUI() : PopUpUI(PopUpUIType::RedUzavUI) {}
    bool IsNeedToShow() override;
    void Show() override;
};

}  // namespace Quorrel
