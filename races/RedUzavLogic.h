#pragma once

#include "events/GActivity.h"

namespace Quorrel {

/// The Vud Udad race (suns from golden tiles), in the state `Control` sets (None by default)
/// from each start on.
class RedUzavLogic {
  public:
    struct Controls {
        GActivityStatus status = GActivityStatus::None;
    };
    static Controls Control;

    /// A new status object in the scripted state.
    void Init();
    /// At a level start: no suns yet.
    void initGame() {
        gameScore = 0;
        gameScoreFromLevel = 0;
    }
    /// Adds count × the level's score multiplier to the level's suns; returns what it added.
    int gameGetScore(int count);
    /// After a won level; the race's scoring comes with the race.
    void UpdateGameScoreAdd() {}
    bool IsNeedToShow() const { return false; }
    /// Opens "RedUzavStartUI" while the race is Ready.
    void Show();
    bool IsNeedResultToShow() const { return false; }
    /// Opens "RedUzavUI" while the race shows its result.
    void ShowResult();

    /// The race has its place on the level-clear screen: switched on and a regular level.
    bool checkLevelClearActive() const;

    GActivity activity{GActivityType::RedUzav, GActivityStatus::None};
    int gameScore = 0;
    int gameScoreFromLevel = 0;
};

inline RedUzavLogic::Controls RedUzavLogic::Control{};

}  // namespace Quorrel
