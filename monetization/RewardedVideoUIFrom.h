#pragma once

#include "foundation/analytics/TrackPayloadEnums.h"

namespace Quorrel {

/// Who opened the free-coins offer or its done screen.
enum class RewardedVideoUIFrom { CloseShop = 0, GameButton = 1 };

/// The rewarded-video source a show from these screens is counted under.
inline RewardedAdFrom ToRewardedAdFrom(RewardedVideoUIFrom from) {
    return from == RewardedVideoUIFrom::CloseShop ? RewardedAdFrom::CloseIAPShop : RewardedAdFrom::GameButton;
}

}  // namespace Quorrel
