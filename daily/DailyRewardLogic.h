#pragma once

#include <optional>
#include <string_view>

#include "daily/DailyBonusElement.h"

namespace Quorrel {

/// The once-a-day gift box: when it is due, what a tap draws and what it grants.
class DailyRewardLogic {
  public:
    static constexpr std::string_view UIName = "DailyRewardUI";

    /// From level 11 on each calendar day after the last bonus; on the day of the first start
    /// only from level 14. Never while the "DailyBonus" table has no rows.
    bool IsNeedToShow() const;
    void Show();
    /// Draws a row weighted among those whose coin band holds the balance (all rows when none
    /// does) and keeps it as `TodayReward`; a coin row also sets `RewardCash`.
    std::optional<DailyBonusElement> GenerateTodayReward();
    /// Grants `TodayReward` and returns the amount. The plain claim stamps the day; the video
    /// double grants the same again and leaves the stamp alone.
    int Claim(bool isRVDouble);
    /// Offered to players who never paid and watch few videos.
    bool IsShowRVDouble();

    std::optional<DailyBonusElement> TodayReward;
    int RewardCash = 0;
};

}  // namespace Quorrel
