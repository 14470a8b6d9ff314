/*
 * Delegates to RemoveAdLogic without a check in Show, so callers ask IsNeedToShow first.
 */
#include "ui/popups/RemoveAdPopUpUI.h"

#include "foundation/registry/LogicMng.h"

namespace Quorrel {

bool RemoveAdPopUpUI::IsNeedToShow() {
    return LogicMng::Instance().RemoveAdLogic.IsNeedToShow();
}

void RemoveAdPopUpUI::Show() {
    LogicMng::Instance().RemoveAdLogic.Show();
}

}  // namespace Quorrel
