#include "monetization/PiggyBankWidget.h"

#include "engine/scene/Node.h"
#include "foundation/config/GameConfig.h"
#include "foundation/data/DataMng.h"
#include "level/GameCtrl.h"

namespace Quorrel {

ENGINE_COMPONENT(PiggyBankWidget);

void PiggyBankWidget::refreshWidgetState() {
    const auto& player = DataMng::Instance().PlayerData;
    node()->setActive(!player.hasGotPiggyBank && HasPiggyBank && player.Level > piggyBankLevelLimit);
}

bool PiggyBankWidget::needPiggyBankShow() const {
    return DataMng::Instance().PlayerData.BankCash == GameConfig::piggyBankBuyLimit;
}

void PiggyBankWidget::setOldCashBarText() {
    if (node()->activeSelf() && isCollect)
        shownCash = DataMng::Instance().PlayerData.BankCash - GameCtrl::Instance().piggyBankGet;
}

engine::Task<void> PiggyBankWidget::piggyBankCollect() {
    shownCash = DataMng::Instance().PlayerData.BankCash;
    GameCtrl::Instance().piggyBankGet = 0;
    refreshWidgetState();
    if (auto action = collectedAction) action();
    co_return;
}

}  // namespace Quorrel
