/*
 * Runs one rule step for a clicked tile, with the difficulty worked out from the board's own
 * settings and the finish rate.
 */
#include "board/DownTileRule.h"

#include "board/AdjustSettings.h"
#include "board/DownTileRuleStep.h"
#include "board/LevelBoard.h"

namespace Quorrel {

void DownTileRule::Execute(LevelBoard& level, BoardTile& clickTile, float downFinishRate) {
    const float difficulty = getDifficulty(level.adjust, downFinishRate);
    DownTileRuleStep step(level);
    step.Execute(clickTile, difficulty);
}

float DownTileRule::getDifficulty(const AdjustSettings& settings, float downFinishRate) {
    float d = settings.Difficulty;
    // A base of 0.6 becomes 0.4 below a rate of 0.5 and 0.8 from 0.5 on.
    if (settings.IsAdjustHalf) {
        if (downFinishRate < 0.5f)
            d -= 0.2f;
        else
            d += 0.2f;
    }
    return d;
}

}  // namespace Quorrel
