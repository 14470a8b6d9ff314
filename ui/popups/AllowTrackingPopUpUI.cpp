/*
 * Passes both pop-up calls to AllowTrackingLogic; the check goes through checkPopAllowTracking,
 * not an IsNeedToShow as in its siblings.
 */
#include "ui/popups/AllowTrackingPopUpUI.h"

#include "foundation/registry/LogicMng.h"

namespace Quorrel {

bool AllowTrackingPopUpUI::IsNeedToShow() {
    return LogicMng::Instance().AllowTrackingLogic.checkPopAllowTracking();
}

void AllowTrackingPopUpUI::Show() {
    LogicMng::Instance().AllowTrackingLogic.Show();
}

}  // namespace Quorrel
