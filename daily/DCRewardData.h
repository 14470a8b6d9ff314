#pragma once

namespace Quorrel {

/// Where a month box stands for the shown month.
enum class DCRewardStatus { CannotClaim = 0, CanClaim = 1, Claimed = 2 };

/// One month box as a box widget shows it.
struct DCRewardData {
    int rewardCash = 0;
    DCRewardStatus status = DCRewardStatus::CannotClaim;
    /// The box's threshold in finished days.
    int starNum = 0;
};

}  // namespace Quorrel
