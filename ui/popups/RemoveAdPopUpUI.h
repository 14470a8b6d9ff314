#pragma once

#include "ui/PopUpUI.h"

namespace Quorrel {

/// The RemoveAdUI pop-up: RemoveAdLogic decides and opens it.
class RemoveAdPopUpUI : public PopUpUI {
  public:
    RemoveAdPopUpUI() : PopUpUI(PopUpUIType::RemoveAdUI) {}
    bool IsNeedToShow() override;
    void Show() override;
};

}  // namespace Quorrel
