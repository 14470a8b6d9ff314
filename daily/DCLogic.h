#pragma once

#include <optional>

#include "board/content/MatchLevelData.h"

namespace Quorrel {

/// The daily-challenge rules: building a daily level, and whether today's challenge has
/// started (yes, unless `Control` says otherwise), which decides whether anything recommends it.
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
