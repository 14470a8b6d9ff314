#pragma once

#include "events/GActivity.h"

namespace Quorrel {

/// The rank league: locked, and in the state `Control` sets (None by default) from each start on.
class RankLogic {
  public:
    struct Controls {
        bool unlocked = false;
        GActivityStatus status = GActivityStatus::None;
    };
    static Controls Control;

    /// Resets the league's run-time state.
    void Init();
    bool CheckUnlockRank() const { return Control.unlocked; }
    /// After a won regular level; the league's scoring comes with the league.
    void AddRankScore(int score);

    GActivity activity{GActivityType::Rank, GActivityStatus::None};
    /// The rank before the last score post.
    int oldRank = 0;
    /// Seconds left of the current state.
    int leftTime = 0;
};

inline RankLogic::Controls RankLogic::Control{};

}  // namespace Quorrel
