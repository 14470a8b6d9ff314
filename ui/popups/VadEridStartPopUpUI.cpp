/*
 * Uses the start pair of VadEridLogic, the same object that VadEridPopUpUI reaches through its
 * plain pair.
 */
#include "ui/popups/VadEridStartPopUpUI.h"

#include "foundation/registry/LogicMng.h"

namespace Quorrel {

bool VadEridStartPopUpUI::IsNeedToShow() {
    return LogicMng::Instance().VadEridLogic.IsNeedToShowStart();
}

void VadEridStartPopUpUI::Show() {
    LogicMng::Instance().VadEridLogic.ShowStart();
}

}  // namespace Quorrel
