#include "ui/HomeServices.h"

#include "level/GameCtrl.h"

#include <memory>

#include "foundation/config/GameConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/tracking/ToolTrackEvents.h"
#include "ui/UIHelp.h"
#include "ui/UIOpenEventParams.h"

namespace Quorrel {

namespace {

int refillPrice() {
    return HomeServices::ExchangePerLifeCash * GameConfig::EnergyMax();
}

// The entries start in their least form; this follows their definitions in this file.
const bool defaultsSet = (HomeServices::Reset(), true);

}  // namespace

bool HomeServices::checkCanExchangeFullLife() {
    return DataMng::Instance().PlayerData.Cash >= refillPrice();
}

bool HomeServices::exchangeFullLife() {
    auto& player = DataMng::Instance().PlayerData;
    const int price = refillPrice();
    if (!player.delCash(price)) return false;
    player.addLife(GameConfig::EnergyMax());
    UIHelp::UpdateLogicCashToDisplay();
    RefillEnergyTrackEvent e;
    e.CostCash = price;
    e.Trigger();
    return true;
}

void HomeServices::rvAddLife() {
    DataMng::Instance().PlayerData.addLife(1);
}

void HomeServices::Reset() {
    startOvalo = [](bool) {
        GameCtrl::Instance().PlayingType = PuzzleType::Regular;
        DataMng::Instance().PlayerData.gameWillDelLife();
        UIHelp::Open("GameUI");
    };
    OpenMenuFromHome = [] { UIHelp::Open("MenuUI"); };
    showTrackReward = [](std::function<void()> okAction) {
        if (okAction) okAction();
    };
    openAllowTracking = [](std::function<void()>, std::function<void()> closeAction) {
        if (closeAction) closeAction();
    };
}

}  // namespace Quorrel
