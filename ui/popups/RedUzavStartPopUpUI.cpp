/*
 * Takes RedUzavLogic's plain IsNeedToShow and Show; the result calls of that object belong to
 * RedUzavPopUpUI.
 */
#include "ui/popups/RedUzavStartPopUpUI.h"

#include "foundation/registry/LogicMng.h"

namespace Quorrel {

bool RedUzavStartPopUpUI::IsNeedToShow() {
    return LogicMng::Instance().RedUzavLogic.IsNeedToShow();
}

void RedUzavStartPopUpUI::Show() {
    LogicMng::Instance().RedUzavLogic.Show();
}

}  // namespace Quorrel
