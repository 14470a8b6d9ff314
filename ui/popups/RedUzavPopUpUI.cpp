/*
 * Uses the result pair of RedUzavLogic; RedUzavStartPopUpUI uses the plain pair of the same
 * object.
 */
#include "ui/popups/RedUzavPopUpUI.h"

#include "foundation/registry/LogicMng.h"

namespace Quorrel {

bool RedUzavPopUpUI::IsNeedToShow() {
    return LogicMng::Instance().RedUzavLogic.IsNeedResultToShow();
}

void RedUzavPopUpUI::Show() {
    LogicMng::Instance().RedUzavLogic.ShowResult();
}

}  // namespace Quorrel
