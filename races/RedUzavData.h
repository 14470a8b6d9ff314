#pragma once

#include <vector>

#include "foundation/clock/DateTime.h"
#include "races/RedUzavItemData.h"

namespace Quorrel {

/// Vud Udad's saved state, kept inside OtherData as "redUzavData".
class RedUzavData {
  public:
    Vastrel::DateTime startTime;
    Vastrel::DateTime endTime;
    Vastrel::DateTime nStartTime;
    Vastrel::DateTime nEndTime;
    int nextTimes2 = -1;
    Vastrel::DateTime nRoundStartTime;
    Vastrel::DateTime nRoundEndTime;
    int nextRoundTimes = -1;
    Vastrel::DateTime raceStartTime;
    Vastrel::DateTime raceEndTime;
    Vastrel::DateTime roundStartTime;
    Vastrel::DateTime roundEndTime;
    Vastrel::DateTime popTime;
    int rank = 0;
    int score = 0;
    bool gotReward = true;
    int times = -1;
    int nextTimes = -1;
    int lastRank = 0;
    bool needPopStart = true;
    bool needPopResult = true;
    std::vector<RedUzavItemData> rankList;

    /// The race the server placed the player in, from a join at `now`; it never starts later
    /// than the join itself. The caller saves.
    void initScoreDuration(Vastrel::DateTime start, Vastrel::DateTime end, Vastrel::DateTime now) {
        raceStartTime = now < start ? now : start;
        raceEndTime = end;
        roundStartTime = startTime;
        roundEndTime = endTime;
        needPopResult = true;
        gotReward = false;
        clearRace();
    }
    /// Takes the current window over: a new window number clears the race, and the start
    /// dialog is due unless it was shown in this window. The caller saves.
    void initSetActivityTimes() {
        if (times != nextTimes) {
            times = nextTimes;
            clearRace();
        }
        if (popTime < startTime) needPopStart = true;
    }
    void clearRace() {
        rank = 0;
        score = 0;
        rankList.clear();
    }

    template <class V>
    void jsonFields(V& v) {
        v.field("startTime", startTime);
        v.field("endTime", endTime);
        v.field("nStartTime", nStartTime);
        v.field("nEndTime", nEndTime);
        v.field("nextTimes2", nextTimes2);
        v.field("nRoundStartTime", nRoundStartTime);
        v.field("nRoundEndTime", nRoundEndTime);
        v.field("nextRoundTimes", nextRoundTimes);
        v.field("raceStartTime", raceStartTime);
        v.field("raceEndTime", raceEndTime);
        v.field("roundStartTime", roundStartTime);
        v.field("roundEndTime", roundEndTime);
        v.field("popTime", popTime);
        v.field("rank", rank);
        v.field("score", score);
        v.field("gotReward", gotReward);
        v.field("times", times);
        v.field("nextTimes", nextTimes);
        v.field("lastRank", lastRank);
        v.field("needPopStart", needPopStart);
        v.field("needPopResult", needPopResult);
        v.field("rankList", rankList);
    }
};

}  // namespace Quorrel
