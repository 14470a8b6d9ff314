/*
 * Relays the check and the opening to DCRecommendLogic, fetched anew from LogicMng on each call.
 */
#include "ui/popups/DCRecommendPopUpUI.h"

#include "foundation/registry/LogicMng.h"

namespace Quorrel {

bool DCRecommendPopUpUI::IsNeedToShow() {
    return LogicMng::Instance().DCRecommendLogic.IsNeedToShow();
}

void DCRecommendPopUpUI::Show() {
    LogicMng::Instance().DCRecommendLogic.Show();
}

}  // namespace Quorrel
