#pragma once

namespace Quorrel {

/// What a reward pays; for every kind but Cash the player record's item type is the kind minus one.
enum class RewardType {
    Cash = 0,
    Hint = 1,
    Grid = 2,
    Shuffle = 3,
    UnlimitedLife = 4,
    DoubleScore = 5,
    END = 6
};

}  // namespace Quorrel
