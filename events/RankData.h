#pragma once

#include <string>
#include <vector>

#include "events/ActivityInfo.h"
#include "events/RankItemData.h"
#include "events/RankType.h"
#include "foundation/clock/DateTime.h"
#include "foundation/data/Storage.h"

namespace Quorrel {

/// The rank league's saved state: the known windows, the player's score, rank and group table.
class RankData : public Vastrel::Data::StorageOf<RankData> {
  public:
    int Version = 1;
    int League = 1;
    std::string PlayerName;
    int PLayerAvatarIndex = 1;
    int Score = 0;
    int Rank = 0;
    int LastRank = 0;
    std::vector<RankItemData> RankList;
    bool IsResult = false;
    bool IsPopResult = false;
    int GroupID = -1;
    bool IsFirstStart = true;
    int ActivityOpenStartLevel = -1;
    RankType Type = RankType::None;
    int RankTimes = 0;
    Vastrel::DateTime BeginTime;
    int Times = 0;
    Vastrel::DateTime EndTime;
    Vastrel::DateTime NextBeginTime;
    int NextTimes = 0;
    Vastrel::DateTime NextEndTime;

    std::string GetName() const override { return "RankData"; }

    /// Takes the server's current window; a record without a period yet adopts its number.
    void InitRankData(const ActivityInfo& rankInfo);
    /// Takes the server's next window.
    void InitNextRankData(const ActivityInfo& rankInfo);
    /// The next window becomes the current one; the next-window fields keep their values.
    void ToNextRankData();
    /// Clears the period's progress after a claim; the windows and period numbers stay.
    void ResetNewRankData();
    /// The current window's end has come.
    bool isActivityEnd() const;

    template <class V>
    void jsonFields(V& v) {
        v.field("Version", Version);
        v.field("League", League);
        v.field("PlayerName", PlayerName);
        v.field("PLayerAvatarIndex", PLayerAvatarIndex);
        v.field("Score", Score);
        v.field("Rank", Rank);
        v.field("LastRank", LastRank);
        v.field("RankList", RankList);
        v.field("IsResult", IsResult);
        v.field("IsPopResult", IsPopResult);
        v.field("GroupID", GroupID);
        v.field("IsFirstStart", IsFirstStart);
        v.field("ActivityOpenStartLevel", ActivityOpenStartLevel);
        v.field("Type", Type);
        v.field("RankTimes", RankTimes);
        v.field("BeginTime", BeginTime);
        v.field("Times", Times);
        v.field("EndTime", EndTime);
        v.field("NextBeginTime", NextBeginTime);
        v.field("NextTimes", NextTimes);
        v.field("NextEndTime", NextEndTime);
    }
};

}  // namespace Quorrel
