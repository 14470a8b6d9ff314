/*
 * Turns adjustment steps into a stack difficulty and moves a step count, holding steps within 0
 * and Adjust::RegularDiffMax.
 */
#include "board/model/LevelDiffRule.h"

#include <algorithm>

#include "board/content/LevelDiffData.h"
#include "foundation/config/GameConfig.h"

namespace Quorrel {

using Adjust = GameConfig::AutoAdjust;

float LevelDiffRule::DownTileDifficulty(float downTileDiff, const LevelDiffData& data) {
    // Without per-player adjustment the base is 2 steps: a change of -3 clamps to 0 and adds
    // nothing.
    const int steps =
        Adjust::IsRegularAdjustByPlayer
            ? std::clamp(data.RegularDiff + data.RegularDiffChangeInLevel, 0, Adjust::RegularDiffMax)
            : std::clamp(data.RegularDiffChangeInLevel + 2, 0, Adjust::RegularDiffMax);
    return downTileDiff + 0.1f * float(steps);
}

int LevelDiffRule::ChangeDiff(int diff, int change) {
    return std::clamp(diff + change, 0, Adjust::RegularDiffMax);
}

}  // namespace Quorrel
