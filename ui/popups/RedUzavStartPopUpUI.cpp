#include "ui/popups/RedUzavStartPopUpUI.h"

#include "foundation/app/LogicMng.h"

namespace Quorrel {

bool RedUzavStartPopUpUI::IsNeedToShow() {
    return LogicMng::Instance().RedUzavLogic.IsNeedToShow();
}

void RedUzavStartPopUpUI::Show() {
    LogicMng::Instance().RedUzavLogic.Show();
}

}  // namespace Quorrel
