#pragma once

#include <optional>

#include "board/content/MatchLevelData.h"

namespace Quorrel {

/// The daily-challenge rules. Only building a daily level is here yet: today's challenge
/// counts as started, so nothing recommends it unless a test says so.
class DCLogic {
  public:
    struct Controls {
        bool todayNotStarted = false;
    };
    static Controls Control;

    bool isTodayNotStarted() const { return Control.todayNotStarted; }
    /// The daily level of DCLevel row `nLevelId`: one stage, typed for that id, with the row's
    /// time limit and no event tiles; none (the table warns) when the row is missing. Throws
    /// StageTextError for a broken stage text.
    std::optional<MatchLevelData> GetMatchLevelData(int nLevelId) const;
};

inline DCLogic::Controls DCLogic::Control{};

}  // namespace Quorrel
