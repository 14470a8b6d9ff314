#pragma once

#include "events/GActivity.h"

namespace Quorrel {

/// The collect event (coffee or cake tiles), in the state `Control` sets (None by default)
/// from each start on.
class GoldenLogic {
  public:
    struct Controls {
        GActivityType type = GActivityType::CoffeeTime;
        GActivityStatus status = GActivityStatus::None;
    };
    static Controls Control;

    /// A new status object (in the scripted state), scores and rewards cleared.
    void Init();
    /// Stage 2 of a regular level gets collect tiles while the event is Go.
    bool isGoldenBlockActive() const { return activity.status == GActivityStatus::Go; }
    void setIsInGame(bool inGame) { isInGame = inGame; }
    /// Adds count × the level's score multiplier to the level's points; returns what it added.
    int gameGetGolden(int count);
    /// After a won level: the level's points are banked.
    void addGoldenToPlayer();
    bool checkStepReward() const { return false; }
    void clearReward() {}
    bool checkIsNewTimes() const { return true; }
    bool IsNeedToShow() const { return false; }
    /// Opens "CoffeeTimeUI" while the event is Go.
    void Show();

    GActivity activity;
    bool isInGame = false;
    int gameScore = 0;
    int gameTotalGetScore = 0;
};

inline GoldenLogic::Controls GoldenLogic::Control{};

}  // namespace Quorrel
