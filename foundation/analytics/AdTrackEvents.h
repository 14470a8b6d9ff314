/*
 * Defines the payloads of two ad events. The constructors hand a type string to the base, and
 * jsonFields passes the members to a visitor under fixed keys, base fields first.
 */
#pragma once

// Ad events.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "foundation/analytics/TrackEvent.h"
#include "foundation/analytics/TrackEventType.h"
#include "foundation/analytics/TrackPayloadEnums.h"

namespace Quorrel {

using Vastrel::Data::NullableString;
using Vastrel::Track::TrackEvent;
using Vastrel::Track::TrackEventOf;

/// "InterstitialAd": an interstitial was requested.
class InterstitialAdTrackEvent : public TrackEventOf<InterstitialAdTrackEvent> {
  public:
    InterstitialAdTrackEvent() : TrackEventOf(TrackEventType::InterstitialAd) {}
    NullableString NetworkName{};
    bool IsShow{};
    // Passed to the visitor even when IsShow is true; until it is set it holds the enumerator of
    // value zero.
    Quorrel::InterstitialNotShowReason NotShowReason{};
    int64_t ShowTime{};
    Quorrel::InterstitialAdFrom From{};

    template <class V>
    void jsonFields(V& v) {
        // This template hides the base version, so without the call the base fields would be
        // missing.
        TrackEvent::jsonFields(v);
        v.field("NetworkName", NetworkName);
        v.field("IsShow", IsShow);
        v.field("NotShowReason", NotShowReason);
        v.field("ShowTime", ShowTime);
        v.field("From", From);
    }
};

/// "RewardedAd": a rewarded video ended.
class RewardedAdTrackEvent : public TrackEventOf<RewardedAdTrackEvent> {
  public:
    RewardedAdTrackEvent() : TrackEventOf(TrackEventType::RewardedAd) {}
    NullableString NetworkName{};
    int64_t ShowTime{};
    int64_t earnedRewardTime{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("NetworkName", NetworkName);
        v.field("ShowTime", ShowTime);
        // The key starts with a small letter, unlike its neighbours; changing it would rename the
        // field in the data.
        v.field("earnedRewardTime", earnedRewardTime);
    }
};

}  // namespace Quorrel
