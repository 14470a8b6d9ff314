#include "level/ResultServices.h"

#include <string>

#include "foundation/app/LogicMng.h"
#include "foundation/core/CallSpy.h"

namespace Quorrel {

namespace {

auto recorded(const char* call) {
    return [call] { Vastrel::CallSpy::Record(call); };
}

auto recordedFlag(const char* call) {
    return [call](bool flag) { Vastrel::CallSpy::Record(std::string(call) + (flag ? "(true)" : "(false)")); };
}

// The least forms hold from the start of the process, before any test or start sequence.
const bool defaultsSet = (ResultServices::Reset(), true);

}  // namespace

void ResultServices::Reset() {
    nextLevel = recordedFlag("GameCtrl::nextLevel");
    Quit = recordedFlag("GameCtrl::Quit");
    restartGame = recorded("GameCtrl::restartGame");
    Clear = recorded("GameCtrl::Clear");
    CancelDCAdTimer = recorded("GameCtrl::CancelDCAdTimer");
    isUnlimitedLife = false;
    piggyBankGet = 0;
    DCdayLevel = 0;
    DCDate = Vastrel::DateTime{};
    LeftDCTime = 0;
    restartClock = recorded("RemainingTime::StartToCount");
    trayTypes = [] { return std::vector<int>{}; };
    Hint = recorded("BottomRegion::Hint");
    Magnet = recorded("BottomRegion::Magnet");
    ShowInterstitial = [](InterstitialAdFrom from) {
        LogicMng::Instance().AdLogic.ShowInterstitial(from).detach("interstitial");
    };
}

}  // namespace Quorrel
