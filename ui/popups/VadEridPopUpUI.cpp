/*
 * Uses VadEridLogic's plain pair of calls; the start pair serves VadEridStartPopUpUI instead.
 */
#include "ui/popups/VadEridPopUpUI.h"

#include "foundation/registry/LogicMng.h"

namespace Quorrel {

bool VadEridPopUpUI::IsNeedToShow() {
    return LogicMng::Instance().VadEridLogic.IsNeedToShow();
}

void VadEridPopUpUI::Show() {
    LogicMng::Instance().VadEridLogic.Show();
}

}  // namespace Quorrel
