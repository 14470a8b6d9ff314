#include "level/ResultServices.h"

#include <string>

#include "board/BottomRegion.h"
#include "board/LevelBoard.h"
#include "board/TileRegion.h"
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
    trayTypes = [] {
        std::vector<int> types;
        LevelBoard* level = TileRegion::instance ? TileRegion::instance->level() : nullptr;
        if (level)
            for (const BoardTile* tile : level->tray.MatchTileList) types.push_back(tile->Type);
        return types;
    };
    Hint = [] {
        if (BottomRegion::instance) BottomRegion::instance->Hint();
    };
    Magnet = [] {
        if (BottomRegion::instance) BottomRegion::instance->Magnet();
    };
    ShowInterstitial = [](InterstitialAdFrom from) {
        LogicMng::Instance().AdLogic.ShowInterstitial(from).detach("interstitial");
    };
}

}  // namespace Quorrel
