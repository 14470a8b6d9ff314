/*
 * Saved progress of the collect event: the current window, the one after it, and the player's
 * steps and score for the edition in times.
 */
#pragma once

#include "events/GActivityType.h"
#include "foundation/clock/DateTime.h"

namespace Quorrel {

/// The collect event's saved state, kept inside OtherData as "goldenData".
class GoldenData {
  public:
    Vastrel::DateTime startTime;
    Vastrel::DateTime endTime;
    // Becomes startTime and endTime when the current window is over.
    Vastrel::DateTime nStartTime;
    Vastrel::DateTime nEndTime;
    int nextTimes2 = -1;
    GActivityType cType = GActivityType::CoffeeTime;
    // The edition that rewardStep and score belong to; when it differs from nextTimes, GoldenLogic
    // resets both.
    int times = -1;
    int nextTimes = -1;
    int rewardStep = 0;
    int score = 0;
    bool popStart = true;

    template <class V>
    void jsonFields(V& v) {
        v.field("startTime", startTime);
        v.field("endTime", endTime);
        v.field("nStartTime", nStartTime);
        v.field("nEndTime", nEndTime);
        v.field("nextTimes2", nextTimes2);
        v.field("cType", cType);
        v.field("times", times);
        v.field("nextTimes", nextTimes);
        v.field("rewardStep", rewardStep);
        v.field("score", score);
        v.field("popStart", popStart);
    }
};

}  // namespace Quorrel
