#include "ui/popups/OfferPopUpUI.h"

#include "foundation/app/LogicMng.h"

namespace Quorrel {

bool OfferPopUpUI::IsNeedToShow() {
    return LogicMng::Instance().OfferLogic.IsNeedToShow();
}

void OfferPopUpUI::Show() {
    LogicMng::Instance().OfferLogic.Show();
}

}  // namespace Quorrel
