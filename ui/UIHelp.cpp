#include "ui/UIHelp.h"

#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "foundation/data/DataMng.h"
#include "monetization/FlyCashUI.h"

namespace Quorrel {

void UIHelp::UpdateLogicCashToDisplay() {
    FlyCashUI::CurDisplayCash = DataMng::Instance().PlayerData.Cash;
    Vastrel::EventManager::TavoEventManager::Instance().SendEventMessage(TavoEventName::UpdateCashBar);
}

}  // namespace Quorrel
