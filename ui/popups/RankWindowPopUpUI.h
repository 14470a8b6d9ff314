#pragma once

#include "ui/PopUpUI.h"

namespace Quorrel {

/// The RankWindowUI pop-up: RankWindowUILogic decides and opens it.
class RankWindowPopUpUI : public PopUpUI {
  public:
    RankWindowPopUpUI() : PopUpUI(PopUpUIType::RankWindowUI) {}
    bool IsNeedToShow() override;
    void Show() override;
};

}  // namespace Quorrel
