/*
 * Gives the home screen's replaceable entries their default behaviour and passes life refills on
 * to GameCtrl.
 */
#include "ui/HomeServices.h"

#include "level/GameCtrl.h"

#include <memory>

#include "ui/MenuUIOpenEventParams.h"
#include "ui/UIHelp.h"

namespace Quorrel {

namespace {

// The entries start in their least form; this follows their definitions in this file.
const bool defaultsSet = (HomeServices::Reset(), true);

}  // namespace

bool HomeServices::checkCanExchangeFullLife() {
    return GameCtrl::Instance().checkCanExchangeFullLife();
}

bool HomeServices::exchangeFullLife() {
    if (!GameCtrl::Instance().exchangeFullLife()) return false;
    // Reached only when the exchange succeeded, so a refused one leaves the display alone.
    UIHelp::UpdateLogicCashToDisplay();
    return true;
}

void HomeServices::rvAddLife() {
    GameCtrl::Instance().rvAddLife();
}

void HomeServices::Reset() {
    startOvalo = [](bool bFromMain) { GameCtrl::Instance().startOvalo(bFromMain); };
    OpenMenuFromHome = [] { UIHelp::Open(std::make_shared<MenuUIOpenEventParams>(MenuOpenFrom::Home)); };
    // No window opens here; the OK action runs at once so that the caller's flow goes on.
    showTrackReward = [](std::function<void()> okAction) {
        if (okAction) okAction();
    };
    // Acts as if the prompt were closed at once: the OK action is dropped and only closeAction
    // runs.
    openAllowTracking = [](std::function<void()>, std::function<void()> closeAction) {
        if (closeAction) closeAction();
    };
}

}  // namespace Quorrel
