/*
 * Adapts OfferLogic to the PopUpUI interface, adding no condition or state itself.
 */
#include "ui/popups/OfferPopUpUI.h"

#include "foundation/registry/LogicMng.h"

namespace Quorrel {

bool OfferPopUpUI::IsNeedToShow() {
    return LogicMng::Instance().OfferLogic.IsNeedToShow();
}

void OfferPopUpUI::Show() {
    LogicMng::Instance().OfferLogic.Show();
}

}  // namespace Quorrel
