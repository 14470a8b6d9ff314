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
    return GameCtrl::Instance().checkCanExchangeFullLife();
}

bool HomeServices::exchangeFullLife() {
    if (!GameCtrl::Instance().exchangeFullLife()) return false;
    UIHelp::UpdateLogicCashToDisplay();
    return true;
}

void HomeServices::rvAddLife() {
    GameCtrl::Instance().rvAddLife();
}

void HomeServices::Reset() {
    startOvalo = [](bool bFromMain) { GameCtrl::Instance().startOvalo(bFromMain); };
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
