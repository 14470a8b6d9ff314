/*
 * Keeps the league's saved record in step with the server's windows. Server times are converted to
 * local date-times on the way in, and each method that changes the record saves it before
 * returning. The next window is stored apart until ToNextRankData copies it over the current one.
 */
#include "events/RankData.h"

#include "engine/core/Log.h"
#include "foundation/clock/DateTimeUtil.h"

namespace Quorrel {

using Vastrel::DateTimeUtil;

namespace {

std::string WindowTrace(const char* what, const Vastrel::DateTime& begin, const Vastrel::DateTime& end,
                        int times) {
    return std::string("<color=green>RankData-->") + what + "</color> " + begin.ToRoundTripString() + " " +
           end.ToRoundTripString() + " " + std::to_string(times);
}

}  // namespace

void RankData::InitRankData(const ActivityInfo& rankInfo) {
    Times = rankInfo.times;
    BeginTime = DateTimeUtil::GetLocalDateTime(rankInfo.beginTime);
    EndTime = DateTimeUtil::GetLocalDateTime(rankInfo.endTime);
    // RankTimes is adopted only while unset: with RankTimes 4 and a window numbered 5, Times
    // becomes 5 and RankTimes stays 4.
    if (RankTimes <= 0) RankTimes = Times;
    engine::Log::info(WindowTrace("InitRankData", BeginTime, EndTime, Times));
    Save();
}

void RankData::InitNextRankData(const ActivityInfo& rankInfo) {
    NextTimes = rankInfo.times;
    NextBeginTime = DateTimeUtil::GetLocalDateTime(rankInfo.beginTime);
    NextEndTime = DateTimeUtil::GetLocalDateTime(rankInfo.endTime);
    Save();
    engine::Log::info(WindowTrace("InitNextRankData", NextBeginTime, NextEndTime, NextTimes));
}

void RankData::ToNextRankData() {
    BeginTime = NextBeginTime;
    EndTime = NextEndTime;
    Times = NextTimes;
    Save();
    engine::Log::info("<color=green>RankData-->ToNextRankData</color> " + std::to_string(Times));
}

void RankData::ResetNewRankData() {
    Score = 0;
    Rank = 0;
    LastRank = 0;
    RankList.clear();
    // -1 marks no group, as it does in a fresh record.
    GroupID = -1;
    IsResult = false;
    IsPopResult = false;
    IsFirstStart = true;
    ActivityOpenStartLevel = -1;
    Save();
}

bool RankData::isActivityEnd() const {
    // The end moment itself already counts as ended.
    return EndTime <= DateTimeUtil::Now();
}

}  // namespace Quorrel
