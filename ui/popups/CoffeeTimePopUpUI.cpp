/*
 * Hands both pop-up calls to GoldenLogic, whose name differs from the pop-up's own type.
 */
#include "ui/popups/CoffeeTimePopUpUI.h"

#include "foundation/registry/LogicMng.h"

namespace Quorrel {

bool CoffeeTimePopUpUI::IsNeedToShow() {
    return LogicMng::Instance().GoldenLogic.IsNeedToShow();
}

void CoffeeTimePopUpUI::Show() {
    LogicMng::Instance().GoldenLogic.Show();
}

}  // namespace Quorrel
