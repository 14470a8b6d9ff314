/*
 * Keeps the current and the following event window, the player's standing and the room table
 * together, and hands them to a visitor under fixed keys through jsonFields.
 */
#pragma once

#include <vector>

#include "foundation/clock/DateTime.h"
#include "races/VadEridItemData.h"

namespace Quorrel {

/// Zir Oder's saved state, kept inside OtherData as "vadEridData".
class VadEridData {
  public:
    Vastrel::DateTime startTime;
    Vastrel::DateTime endTime;
    Vastrel::DateTime nStartTime;
    Vastrel::DateTime nEndTime;
    int nextTimes2 = -1;
    Vastrel::DateTime raceTime;
    Vastrel::DateTime activeTime;
    int rank = 0;
    int score = 0;
    // True means nothing is owed, so a fresh state is not mistaken for a finished race awaiting
    // its prize.
    bool gotReward = true;
    // Number of the round last prepared; when it differs from nextTimes, VadEridLogic wipes the
    // old standing.
    int times = -1;
    int nextTimes = -1;
    int lastRank = 0;
    bool needPopStart = true;
    std::vector<VadEridItemData> rankList;

    template <class V>
    void jsonFields(V& v) {
        v.field("startTime", startTime);
        v.field("endTime", endTime);
        v.field("nStartTime", nStartTime);
        v.field("nEndTime", nEndTime);
        v.field("nextTimes2", nextTimes2);
        v.field("raceTime", raceTime);
        v.field("activeTime", activeTime);
        v.field("rank", rank);
        v.field("score", score);
        v.field("gotReward", gotReward);
        v.field("times", times);
        v.field("nextTimes", nextTimes);
        v.field("lastRank", lastRank);
        v.field("needPopStart", needPopStart);
        v.field("rankList", rankList);
    }
};

}  // namespace Quorrel
