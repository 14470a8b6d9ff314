#pragma once

#include "engine/core/Task.h"
#include "events/GActivity.h"

namespace Quorrel {

/// The Zir Oder race (levels won), in the state `Control` sets (None by default) from each
/// start on.
class VadEridLogic {
  public:
    struct Controls {
        GActivityStatus status = GActivityStatus::None;
    };
    static Controls Control;

    /// Starts, without awaiting, the set-up of the status object.
    void Init();
    engine::Task<void> InitAsync();
    /// After a won level; the race's scoring comes with the race.
    void UpdateGameScoreAdd() {}
    bool IsNeedToShowStart() const { return false; }
    /// Opens "VadEridStartUI" while the race is Ready.
    void ShowStart();
    bool IsNeedToShow() const { return false; }
    /// Opens "VadEridUI" while the race shows its result.
    void Show();

    /// The race has its place on the level-clear screen: switched on and a regular level.
    bool checkLevelClearActive() const;

    GActivity activity{GActivityType::VadErid, GActivityStatus::None};
    bool needPopResult = false;
};

inline VadEridLogic::Controls VadEridLogic::Control{};

}  // namespace Quorrel
