#include "level/ResultServices.h"

#include <string>

#include "board/view/BottomRegion.h"
#include "board/model/LevelBoard.h"
#include "board/view/TileRegion.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "level/GameUI.h"
#include "level/GameUIHelper.h"
#include "level/RemainingTime.h"

namespace Quorrel {

namespace {

// The least forms hold from the start of the process, before any test or start sequence.
const bool defaultsSet = (ResultServices::Reset(), true);

}  // namespace

void ResultServices::Reset() {
    nextLevel = [](bool showRV) { GameCtrl::Instance().nextLevel(showRV); };
    Quit = [](bool isTrack) { GameCtrl::Instance().Quit(isTrack); };
    restartGame = [] { GameCtrl::Instance().restartGame(); };
    Clear = [] { GameCtrl::Instance().Clear(); };
    CancelDCAdTimer = [] { GameCtrl::Instance().CancelDCAdTimer(); };
    restartClock = [] {
        // Layouts without a clock (every level while timed mode is off) have nothing to restart.
        auto* ui = dynamic_cast<GameUI*>(GameUIHelper::GetGameUI());
        if (!ui || !ui->remainingTime) return;
        ui->remainingTime->begin();
        ui->remainingTime->StartToCount();
    };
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
