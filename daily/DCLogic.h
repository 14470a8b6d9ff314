#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "board/content/MatchLevelData.h"
#include "daily/CalendarDayData.h"
#include "daily/DCRewardData.h"
#include "foundation/clock/DateTime.h"

namespace Quorrel {

/// The daily-challenge rules over DCData: unlock, finished and paid days, the month boxes and
/// the level of a daily puzzle. Only the date part of every date argument counts.
class DCLogic {
  public:
    /// The month's box thresholds and coins, in box order: (threshold, coins).
    using Thresholds = std::vector<std::pair<int, int>>;

    /// From the unlock level on, and only while the DCLevel table has a row to play.
    bool isUnlocked() const;
    /// Unlocked, and today's puzzle was not started today.
    bool isTodayNotStarted() const;
    bool isTodayFinished() const;
    int GetStarNum(const Vastrel::DateTime& date) const;
    bool isDayFinished(const Vastrel::DateTime& date) const;
    bool isBuyExpire(const Vastrel::DateTime& date) const;
    /// Finished days in the month of `d`.
    int getMonthStarNum(const Vastrel::DateTime& d) const;
    /// Each box's threshold is capped at the month's length, so the last box takes every day.
    static Thresholds getMonthRewardsRequire(const Vastrel::DateTime& date);
    /// The month is the one of `date`, so an earlier month's box can be claimed later.
    DCRewardStatus GetDCRewardStatus(const Vastrel::DateTime& date, int boxIdx) const;
    /// Coins paid into the wallet, 0 when the box was not claimable; the caller flies them.
    int ClaimMonthReward(const Vastrel::DateTime& date, int boxIdx);
    /// True when the day is open for play afterwards; charges only a day not yet paid.
    bool playExpire(const Vastrel::DateTime& date);
    /// How a calendar shows day `d` against today.
    CalendarDayType GetDayType(const Vastrel::DateTime& today, const Vastrel::DateTime& d) const;
    /// The daily level of DCLevel row `nLevelId`: one stage, typed for that id, with the row's
    /// time limit and no event tiles; none (the table warns) when the row is missing. Throws
    /// StageTextError for a broken stage text.
    std::optional<MatchLevelData> GetMatchLevelData(int nLevelId) const;

  private:
    /// The empty table is reported once, not at every ask of the pop-ups and the page.
    mutable bool emptyTableLogged = false;
};

}  // namespace Quorrel
