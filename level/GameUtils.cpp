/*
 * Answers questions about the running level from the controller and the player's saved level.
 */
#include "level/GameUtils.h"

#include "foundation/data/DataMng.h"
#include "foundation/tracking/TrackHelper.h"
#include "level/GameCtrl.h"

namespace Quorrel {

PuzzleType GameUtils::GetRunningPuzzleType() {
    return GameCtrl::Instance().PlayingType;
}

LevelKind GameUtils::GetLevelKind() {
    const auto& ctrl = GameCtrl::Instance();
    // The cast requires PuzzleType and LevelKind to keep matching numeric values.
    return ctrl.isGaming ? static_cast<LevelKind>(ctrl.PlayingType) : LevelKind::None;
}

bool GameUtils::IsRegularReplay() {
    return TrackHelper::GetRunningPuzzleLevel() < DataMng::Instance().PlayerData.Level;
}

}  // namespace Quorrel
