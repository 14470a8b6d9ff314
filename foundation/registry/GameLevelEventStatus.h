/*
 * Answers the level builder's event questions by asking the live logic objects on every call.
 */
#pragma once

#include "board/content/LevelEventStatus.h"
#include "events/GoldenLogic.h"
#include "races/RedUzavLogic.h"

namespace Quorrel {

/// The level builder's view of the running game's live events.
class GameLevelEventStatus : public LevelEventStatus {
  public:
    // Only references are kept, so both objects must outlive this one; LogicMng declares it after
    // them.
    GameLevelEventStatus(const GoldenLogic& golden, const RedUzavLogic& redUzav)
        : golden(golden), redUzav(redUzav) {}
    bool isRedUzavGo() const override { return redUzav.activity.status == GActivityStatus::Go; }
    bool isGoldenBlockActive() const override { return golden.isGoldenBlockActive(); }

  private:
    const GoldenLogic& golden;
    const RedUzavLogic& redUzav;
};

}  // namespace Quorrel
