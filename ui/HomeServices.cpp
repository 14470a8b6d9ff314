#include "ui/HomeServices.h"

#include "level/GameCtrl.h"

#include <memory>

#include "engine/core/Log.h"
#include "foundation/config/GameConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/tracking/ToolTrackEvents.h"
#include "ui/MenuUIOpenEventParams.h"
#include "ui/UIHelp.h"
#include "ui/UIOpenEventParams.h"

namespace Quorrel {

namespace {

int refillPrice() {
    return HomeServices::ExchangePerLifeCash * GameConfig::EnergyMax();
}

engine::Task<void> nothingToShow() {
    co_return;
}

engine::Task<bool> noReward() {
    co_return false;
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
    PopUpMainOrder = nothingToShow;
    IsRVAvailable = [] { return false; };
    ShowRewardedLife = noReward;
    NowShowListType = 0;
    OpenShopUIFromWithListType = [](int from, int listType) {
        engine::Log::info("Shop from " + std::to_string(from) + " list " + std::to_string(listType) +
                          ": no shop in this build");
    };
    OpenMenuFromHome = [] { UIHelp::Open(std::make_shared<MenuUIOpenEventParams>(MenuOpenFrom::Home)); };
    isShowTrackingWidget = [] { return false; };
    checkPopAllowTracking = [] { return false; };
    checkPopAllowTrackingReward = [] { return false; };
    showTrackReward = [](std::function<void()> okAction) {
        if (okAction) okAction();
    };
    openAllowTracking = [](std::function<void()>, std::function<void()> closeAction) {
        if (closeAction) closeAction();
    };
    UpdateAppRewardShowIfNeeded = [] { return false; };
    MainBlockStartLevel = [] { return 0; };
    LoadMainUIAd = [](engine::Node*) { return true; };
}

}  // namespace Quorrel
