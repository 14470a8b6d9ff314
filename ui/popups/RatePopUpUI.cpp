/*
 * Forwards the check and the opening to RateLogic's shared instance, while the window name comes
 * from a static call.
 */
#include "ui/popups/RatePopUpUI.h"

#include "foundation/registry/LogicMng.h"

namespace Quorrel {

bool RatePopUpUI::IsNeedToShow() {
    return LogicMng::Instance().RateLogic.IsNeedToShow();
}

void RatePopUpUI::Show() {
    LogicMng::Instance().RateLogic.Show();
}

std::string RatePopUpUI::GetUIName() const {
    return RateLogic::GetUIName();
}

}  // namespace Quorrel
