/*
 * Derives the state of days and months from the saved DCData record. Dates are turned into day or
 * month keys, so the time of day drops out. A stored level above zero makes a day finished, and
 * month counts, box status and calendar day types all build on that. Only ClaimMonthReward and
 * playExpire change the record, and both save it themselves because its setters do not.
 */
#include "daily/DCLogic.h"

#include <algorithm>
#include <string>

#include "daily/DCLevelTable.h"
#include "engine/core/Log.h"
#include "foundation/analytics/RewardTrackEvents.h"
#include "foundation/analytics/ToolTrackEvents.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/GameConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/tables/GameTable.h"

namespace Quorrel {

using Vastrel::DateTime;
using Vastrel::DateTimeUtil;

namespace {

DCData& record() {
    return DataMng::Instance().DCData;
}

// These strings are the keys of the saved maps, so another format would leave existing records
// unfound.
std::string dayKey(const DateTime& d) {
    return d.ToString("yyyyMMdd");
}

std::string monthKey(const DateTime& d) {
    return d.ToString("yyyyMM");
}

}  // namespace

bool DCLogic::isUnlocked() const {
    // Checked before the table, so an empty table is not reported for players below the unlock
    // level.
    if (DataMng::Instance().PlayerData.Level < GameConfig::DC::UnlockLevel()) return false;
    if (!GameTable::GetTable<DCLevelTable>().GetAllElement().empty()) return true;
    if (!emptyTableLogged)
        engine::Log::error("DCLogic: the DCLevel table has no row, the daily challenge stays locked");
    emptyTableLogged = true;
    return false;
}

bool DCLogic::isTodayNotStarted() const {
    return isUnlocked() && record().LastPlayYMD != dayKey(DateTimeUtil::Now());
}

bool DCLogic::isTodayFinished() const {
    return GetStarNum(DateTimeUtil::Now()) > 0;
}

int DCLogic::GetStarNum(const DateTime& date) const {
    return record().GetLevel(dayKey(date));
}

bool DCLogic::isDayFinished(const DateTime& date) const {
    return GetStarNum(date) > 0;
}

bool DCLogic::isBuyExpire(const DateTime& date) const {
    return record().isBuy(dayKey(date));
}

// Counts days, not stars: days with levels 3, 0 and 5 add 2 to the result.
int DCLogic::getMonthStarNum(const DateTime& d) const {
    const int days = DateTimeUtil::GetDaysInMonth(d);
    int n = 0;
    for (int day = 1; day <= days; ++day)
        if (isDayFinished(DateTimeUtil::SetDay(d, day))) ++n;
    return n;
}

DCLogic::Thresholds DCLogic::getMonthRewardsRequire(const DateTime& date) {
    const int days = DateTimeUtil::GetDaysInMonth(date);
    Thresholds result;
    for (const auto& [t, c] : GameConfig::DC::Star2Cash) {
        // In a 30-day month an entry for 31 becomes 30. If there is already an entry for 30, the
        // two merge into one box that pays the later entry's coins, so box indexes can differ
        // between months.
        const int key = t <= days ? t : days;
        auto same = std::find_if(result.begin(), result.end(), [&](const auto& e) { return e.first == key; });
        if (same != result.end())
            same->second = c;
        else
            result.emplace_back(key, c);
    }
    return result;
}

// A claimed box stays claimed whatever the count. Otherwise the thresholds met are counted in
// order: with 7, 14 and 21 and 15 finished days, two are reached, so boxes 0 and 1 can be claimed
// and box 2 cannot.
DCRewardStatus DCLogic::GetDCRewardStatus(const DateTime& date, int boxIdx) const {
    if (record().IsClaimBox(monthKey(date), boxIdx)) return DCRewardStatus::Claimed;
    const int n = getMonthStarNum(date);
    int reached = 0;
    for (const auto& [t, c] : getMonthRewardsRequire(date)) {
        // Stopping at the first unmet threshold relies on the thresholds being in ascending order.
        if (n < t) break;
        ++reached;
    }
    return reached > boxIdx ? DCRewardStatus::CanClaim : DCRewardStatus::CannotClaim;
}

int DCLogic::ClaimMonthReward(const DateTime& date, int boxIdx) {
    if (GetDCRewardStatus(date, boxIdx) != DCRewardStatus::CanClaim) return 0;
    const Thresholds thresholds = getMonthRewardsRequire(date);
    // Still needed after the status check, because a negative index passes it: zero reached boxes
    // is already more than -1.
    if (boxIdx < 0 || boxIdx >= static_cast<int>(thresholds.size())) return 0;
    const int coins = thresholds[boxIdx].second;
    auto& dc = record();
    // The claim is stored before the coins are added, so an interruption between the two cannot
    // leave a paid box claimable again.
    dc.AddClaimBox(monthKey(date), boxIdx);
    dc.Save();
    DataMng::Instance().PlayerData.addCash(coins, true);
    DCRewardTrackEvent e;
    e.MonthIdx = monthKey(date) + "_" + std::to_string(boxIdx);
    e.RewardCash = coins;
    e.Trigger();
    return coins;
}

bool DCLogic::playExpire(const DateTime& date) {
    const std::string key = dayKey(date);
    auto& dc = record();
    // Comes before the balance check, so a paid day opens even with an empty wallet and is never
    // charged twice.
    if (dc.isBuy(key)) return true;
    auto& player = DataMng::Instance().PlayerData;
    if (player.Cash < GameConfig::DC::ExpireCash) return false;
    // The day is marked as paid only after the coins were really taken; a refused deduction leaves
    // the record unchanged.
    if (!player.delCash(GameConfig::DC::ExpireCash)) return false;
    dc.setBuy(key);
    dc.Save();
    DCPlayExpireTrackEvent e;
    e.YmdDate = key;
    e.CostCash = GameConfig::DC::ExpireCash;
    e.Trigger();
    return true;
}

CalendarDayType DCLogic::GetDayType(const DateTime& today, const DateTime& d) const {
    // Finished wins over the date and over payment. After that the sign of the difference decides:
    // with today the 10th, the 8th is negative and depends on payment, the 10th is 0, and the 12th
    // is in the future.
    if (GetStarNum(d) > 0) return CalendarDayType::Finished;
    const int diff = DateTimeUtil::CalcDiffDay(today, d);
    if (diff < 0) return isBuyExpire(d) ? CalendarDayType::PastCanPlay : CalendarDayType::PastUnfinished;
    return diff == 0 ? CalendarDayType::TodayUnfinished : CalendarDayType::Future;
}

std::optional<MatchLevelData> DCLogic::GetMatchLevelData(int nLevelId) const {
    const DCLevelElement* row = GameTable::GetTable<DCLevelTable>().GetElement(nLevelId);
    if (!row) return std::nullopt;
    MatchLevelData data;
    data.ID = nLevelId;
    data.Level = nLevelId;
    data.limitTime = row->Time;
    // The type pool is drawn for the daily level's own id.
    data.Step1.SetValue(row->Content, nLevelId);
    data.Step2.SetValue("", nLevelId);
    return data;
}

}  // namespace Quorrel
