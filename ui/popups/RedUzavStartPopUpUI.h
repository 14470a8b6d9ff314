#pragma once

#include "ui/PopUpUI.h"

namespace Quorrel {

/// The RedUzavStartUI pop-up: RedUzavLogic decides and opens it.
class RedUzavStartPopUpUI : public PopUpUI {
  public:
    RedUzavStartPopUpUI() : PopUpUI(PopUpUIType::RedUzavStartUI) {}
    bool IsNeedToShow() override;
    void Show() override;
};

}  // namespace Quorrel
