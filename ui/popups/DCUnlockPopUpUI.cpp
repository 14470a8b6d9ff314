/*
 * Both calls go straight to DCUnlockLogic, so any show condition must be changed there.
 */
#include "ui/popups/DCUnlockPopUpUI.h"

#include "foundation/registry/LogicMng.h"

namespace Quorrel {

bool DCUnlockPopUpUI::IsNeedToShow() {
    return LogicMng::Instance().DCUnlockLogic.IsNeedToShow();
}

void DCUnlockPopUpUI::Show() {
    LogicMng::Instance().DCUnlockLogic.Show();
}

}  // namespace Quorrel
