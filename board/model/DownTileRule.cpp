/*
 * Works out one difficulty number per tap and hands it to a fresh DownTileRuleStep, so nothing
 * carries over to the next tap.
 */
#include "board/model/DownTileRule.h"

#include "board/model/DownTileRuleStep.h"
#include "board/model/LevelBoard.h"

namespace Quorrel {

void DownTileRule::Execute(LevelBoard& level, BoardTile& clickTile, float downFinishRate) {
    const float difficulty = getDifficulty(level, downFinishRate);
    DownTileRuleStep step(level);
    step.Execute(clickTile, difficulty);
}

float DownTileRule::getDifficulty(const LevelBoard& level, float downFinishRate) {
    float d = level.Difficulty;
    if (level.IsAdjustHalf) {
        if (downFinishRate < 0.5f)
            d -= 0.2f;
        else
            d += 0.2f;
    }
    // Not clamped: 0.9 can become 1.1; SelectAlgorithm limits the index instead.
    return d;
}

}  // namespace Quorrel
