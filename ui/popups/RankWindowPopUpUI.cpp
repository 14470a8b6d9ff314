/*
 * Bridges the PopUpUI interface to RankWindowUILogic; Show does not repeat the check before it
 * opens.
 */
#include "ui/popups/RankWindowPopUpUI.h"

#include "foundation/registry/LogicMng.h"

namespace Quorrel {

bool RankWindowPopUpUI::IsNeedToShow() {
    return LogicMng::Instance().RankWindowUILogic.IsNeedToShow();
}

void RankWindowPopUpUI::Show() {
    LogicMng::Instance().RankWindowUILogic.Show();
}

}  // namespace Quorrel
