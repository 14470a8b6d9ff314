/*
 * Decides when the daily gift is due, draws its reward by weight and grants it.
 * GenerateTodayReward must run before Claim: it leaves the drawn row in TodayReward and the final
 * coin amount in RewardCash, and Claim reads both. Claim does not clear them, which is what lets
 * the video double grant the same amount a second time. The time stamped by the plain claim is
 * what IsNeedToShow later measures from.
 */
#include "daily/DailyRewardLogic.h"

#include <cmath>
#include <vector>

#include "daily/DailyBonusTable.h"
#include "engine/core/Log.h"
#include "foundation/analytics/RewardTrackEvents.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/RandomHelper.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tables/GameTable.h"
#include "ui/UIHelp.h"

namespace Quorrel {

namespace {

// Missing or empty data reads as no rows; the callers refuse to draw from none.
std::vector<DailyBonusElement*> rows() {
    auto* table = GameTable::FindTable<DailyBonusTable>();
    return table ? table->GetAllElement() : std::vector<DailyBonusElement*>{};
}

// Cuts toward zero: 2.9 becomes 2 and -2.9 becomes -2.
int truncated(double value) {
    return static_cast<int>(std::trunc(value));
}

}  // namespace

bool DailyRewardLogic::IsNeedToShow() const {
    const auto& data = DataMng::Instance();
    const auto now = Vastrel::DateTimeUtil::Now();
    const int level = data.PlayerData.Level;
    if (level <= 10) return false;
    // Levels 11 to 13 are held back on the first day only; from level 14 this test no longer
    // blocks.
    if (Vastrel::DateTimeUtil::CalcDiffDay(data.PlayerData.FirstAccessTime, now) < 1 && level < 14)
        return false;
    if (Vastrel::DateTimeUtil::CalcDiffDay(data.OtherData.LastDailyBonusTime, now) < 1) return false;
    // Tested last, so the error is logged only when the box would otherwise be due.
    if (rows().empty()) {
        // A pick would draw from nothing; the box stays closed until the data is mended.
        engine::Log::error("DailyRewardLogic: the \"DailyBonus\" table has no rows");
        return false;
    }
    return true;
}

void DailyRewardLogic::Show() {
    UIHelp::Open(UIName);
}

std::optional<DailyBonusElement> DailyRewardLogic::GenerateTodayReward() {
    const auto all = rows();
    if (all.empty()) {
        engine::Log::error("DailyRewardLogic: the \"DailyBonus\" table has no rows");
        return std::nullopt;
    }
    const double cash = DataMng::Instance().PlayerData.Cash;
    const double unit = GameConfig::UnitCashNum;
    std::vector<const DailyBonusElement*> candidates;
    // The lower bound is exclusive and the upper inclusive, so bands that touch never both match:
    // with 0 to 2 and 2 to 5, a balance of exactly 2 units falls in the first alone.
    for (const DailyBonusElement* row : all)
        if (row->HintRatioConditionFrom * unit < cash && cash <= row->HintRatioConditionTo * unit)
            candidates.push_back(row);
    if (candidates.empty()) candidates.assign(all.begin(), all.end());
    std::vector<int> weights;
    weights.reserve(candidates.size());
    for (const auto* row : candidates) weights.push_back(row->Weight);
    const auto order = Vastrel::RandomHelper::GetRandomList(weights, 1, -1);
    // A draw without a result falls back to the first candidate, which exists because the list was
    // filled above.
    const int index = order && !order->empty() ? order->front() : 0;
    // Stored as a copy, so the claim does not go back to the table.
    TodayReward = *candidates[static_cast<size_t>(index)];
    if (TodayReward->Type == 0) {
        // Cut to whole coins twice, before and after the player's ratio: a Reward of 1.5 with a
        // unit of 25 gives 37, and a ratio of 1.5 then gives 55, where a single cut at the end
        // would give 56.
        const int base = truncated(static_cast<double>(TodayReward->Reward) * unit);
        RewardCash = truncated(LogicMng::Instance().UserTypeLogic.GetDailyBonusRatio() * base);
    }
    return TodayReward;
}

int DailyRewardLogic::Claim(bool isRVDouble) {
    // Without a draw nothing is granted, stamped or tracked.
    if (!TodayReward) return 0;
    auto& data = DataMng::Instance();
    const int type = TodayReward->Type;
    int amount = 0;
    if (type == 0) {
        amount = RewardCash;
        data.PlayerData.addCash(amount, true);
    } else if (type >= 1 && type <= 5) {
        amount = truncated(TodayReward->Reward);
        // Item types start at 0 while reward types keep 0 for coins, hence the shift by one: type
        // 1 grants ItemType 0.
        data.PlayerData.addItemNum(static_cast<ItemType>(type - 1), amount);
    }
    // The events carry coins and hints only; for types 2 to 5 both numbers are 0.
    const int cashOut = type == 0 ? amount : 0;
    const int hintOut = type == 1 ? amount : 0;
    if (!isRVDouble) {
        const auto now = Vastrel::DateTimeUtil::Now();
        data.OtherData.LastDailyBonusTime = now;
        data.OtherData.Save();
        DailyRewardTrackEvent e;
        e.YmdDate = now.ToString("yyyyMMdd");
        e.RewardCash = cashOut;
        e.HintNum = hintOut;
        e.Trigger();
    } else {
        RewardedAdRewardTrackEvent e;
        e.From = RewardedAdFrom::DailyRewardDouble;
        e.RewardCash = cashOut;
        e.HintNum = hintOut;
        e.GridNum = 0;
        e.Trigger();
    }
    return amount;
}

bool DailyRewardLogic::IsShowRVDouble() {
    // All three conditions must hold; a seven-day average of 4 videos or more already ends the
    // offer.
    return GameConfig::Ad::RewardedVideo::IsDailyRewardDouble && !DataMng::Instance().PlayerData.IsBought() &&
           LogicMng::Instance().AdLogic.CalcLast7DayWatchRVAverage() < 4;
}

}  // namespace Quorrel
