#pragma once

#include <string>

#include "board/content/LevelStep.h"

namespace Quorrel {

/// One playable level as the board receives it: its two stages and its event-tile counts.
/// Built anew for every level start and never saved.
struct MatchLevelData {
    int ID = 0;
    /// 1 for every regular level; daily levels leave it 0.
    int Chapter = 0;
    /// The level number the type pool is drawn for and the seed of the event tiles.
    int Level = 0;
    LevelStep Step1;
    /// Stays empty for one-stage levels.
    LevelStep Step2;
    int goldenType = -1;
    int goldenTotalCount = 0;
    int collectTotalCount = 0;
    /// The level table's reference id; read only by the level-check tool.
    std::string lumettaId;
    /// A daily level's time limit; -1 when untimed.
    int limitTime = -1;
};

}  // namespace Quorrel
