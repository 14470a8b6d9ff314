#pragma once

#include "ui/PopUpUI.h"

namespace Quorrel {

/// The DCRecommendUI pop-up: DCRecommendLogic decides and opens it.
class DCRecommendPopUpUI : public PopUpUI {
  public:
    DCRecommendPopUpUI() : PopUpUI(PopUpUIType::DCRecommendUI) {}
    bool IsNeedToShow() override;
    void Show() override;
};

}  // namespace Quorrel
