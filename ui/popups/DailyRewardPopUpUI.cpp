/*
 * Returns DailyRewardLogic's answer unchanged and leaves the opening to it; no state is added
 * here.
 */
#include "ui/popups/DailyRewardPopUpUI.h"

#include "foundation/registry/LogicMng.h"

namespace Quorrel {

bool DailyRewardPopUpUI::IsNeedToShow() {
    return LogicMng::Instance().DailyRewardLogic.IsNeedToShow();
}

void DailyRewardPopUpUI::Show() {
    LogicMng::Instance().DailyRewardLogic.Show();
}

}  // namespace Quorrel
