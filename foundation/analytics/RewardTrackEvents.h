/*
 * Describes reward payouts and reward-screen actions as event objects. An event gets its type
 * string at construction, its public members are then filled in, and jsonFields passes the base
 * fields and the event's own to a visitor under fixed keys. The three ranking payouts share their
 * fields through RankPayoutTrackEvent, the second template argument of TrackEventOf. Members start
 * at zero, false or null, so an amount left unset is reported as 0.
 */
#pragma once

// Reward events.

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

/// Payload of the three ranking payouts; never raised itself.
class RankPayoutTrackEvent : public TrackEventOf<RankPayoutTrackEvent> {
  public:
    explicit RankPayoutTrackEvent(std::string_view type) : TrackEventOf(type) {}
    int Rank{};
    int RewardCash{};
    int ShuffleNum{};
    int HintNum{};
    int GridNum{};

    template <class V>
    void jsonFields(V& v) {
        // A member template cannot be virtual, so this version hides the inherited one and the
        // base fields are reported only through this call.
        TrackEvent::jsonFields(v);
        // With Rank 2 and RewardCash 100 set and nothing else, the visitor gets 2 and 100, then 0
        // for the three tool counts.
        v.field("Rank", Rank);
        v.field("RewardCash", RewardCash);
        v.field("ShuffleNum", ShuffleNum);
        v.field("HintNum", HintNum);
        v.field("GridNum", GridNum);
    }
};

/// "DailyReward": the daily bonus was claimed without doubling.
class DailyRewardTrackEvent : public TrackEventOf<DailyRewardTrackEvent> {
  public:
    DailyRewardTrackEvent() : TrackEventOf(TrackEventType::DailyReward) {}
    // A date that was never set stays null, which differs from an empty text.
    NullableString YmdDate{};
    int RewardCash{};
    int HintNum{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("YmdDate", YmdDate);
        v.field("RewardCash", RewardCash);
        // Only cash and hints are reported for the daily bonus; another reward kind needs both a
        // member and a line here to show up in the data.
        v.field("HintNum", HintNum);
    }
};

/// "DailyRewardOpen": the daily-bonus screen opened.
class DailyRewardOpenTrackEvent : public TrackEventOf<DailyRewardOpenTrackEvent> {
  public:
    DailyRewardOpenTrackEvent() : TrackEventOf(TrackEventType::DailyRewardOpen) {}
    bool IsHaveRVDoubleButton{};
    int DailyBonusId{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("IsHaveRVDoubleButton", IsHaveRVDoubleButton);
        v.field("DailyBonusId", DailyBonusId);
    }
};

/// "DailyRewardRVClick": the daily-bonus video button was tapped.
class DailyRewardRVClickTrackEvent : public TrackEventOf<DailyRewardRVClickTrackEvent> {
  public:
    DailyRewardRVClickTrackEvent() : TrackEventOf(TrackEventType::DailyRewardRVClick) {}
};

/// "ChapterReward": the chapter reward box opened.
class ChapterRewardTrackEvent : public TrackEventOf<ChapterRewardTrackEvent> {
  public:
    ChapterRewardTrackEvent() : TrackEventOf(TrackEventType::ChapterReward) {}
    int Chapter{};
    int RewardCash{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("Chapter", Chapter);
        v.field("RewardCash", RewardCash);
    }
};

/// "RewardedAdReward": a watched video paid out.
class RewardedAdRewardTrackEvent : public TrackEventOf<RewardedAdRewardTrackEvent> {
  public:
    RewardedAdRewardTrackEvent() : TrackEventOf(TrackEventType::RewardedAdReward) {}
    // Starts as the enumerator of value zero, which cannot be told from a real source with that
    // value, so set it before raising the event.
    Quorrel::RewardedAdFrom From{};
    int RewardCash{};
    int HintNum{};
    int GridNum{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("From", From);
        v.field("RewardCash", RewardCash);
        v.field("HintNum", HintNum);
        // Shuffles have no field in this event, unlike in the ranking payouts.
        v.field("GridNum", GridNum);
    }
};

/// "RateReward": the rate-us reward.
class RateRewardTrackEvent : public TrackEventOf<RateRewardTrackEvent> {
  public:
    RateRewardTrackEvent() : TrackEventOf(TrackEventType::RateReward) {}
    int Level{};
    int RewardCash{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("Level", Level);
        v.field("RewardCash", RewardCash);
    }
};

/// "DCReward": a daily-challenge month box was claimed.
class DCRewardTrackEvent : public TrackEventOf<DCRewardTrackEvent> {
  public:
    DCRewardTrackEvent() : TrackEventOf(TrackEventType::DCReward) {}
    // Text despite its index-like name, so it can be null, unlike the integer Chapter of the
    // chapter reward.
    NullableString MonthIdx{};
    int RewardCash{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("MonthIdx", MonthIdx);
        v.field("RewardCash", RewardCash);
    }
};

/// "UpdateVersionReward": the store-update reward.
class UpdateVersionRewardTrackEvent : public TrackEventOf<UpdateVersionRewardTrackEvent> {
  public:
    UpdateVersionRewardTrackEvent() : TrackEventOf(TrackEventType::UpdateVersionReward) {}
    int RewardCash{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("RewardCash", RewardCash);
    }
};

/// "ATTReward": the tracking-permission reward.
class ATTRewardTrackEvent : public TrackEventOf<ATTRewardTrackEvent> {
  public:
    ATTRewardTrackEvent() : TrackEventOf(TrackEventType::ATTReward) {}
    int RewardCash{};
    int HintNum{};
    int GridNum{};
    int Shuffle{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("RewardCash", RewardCash);
        v.field("HintNum", HintNum);
        v.field("GridNum", GridNum);
        // The key is Shuffle here but ShuffleNum in the ranking and collect payouts, so a query
        // across these events has to use both names.
        v.field("Shuffle", Shuffle);
    }
};

/// "RankReward": the rank league paid out.
class RankRewardTrackEvent : public TrackEventOf<RankRewardTrackEvent, RankPayoutTrackEvent> {
  public:
    // Rank and amounts are set on the inherited members; only the type string tells this payout
    // from the two races.
    RankRewardTrackEvent() : TrackEventOf(TrackEventType::RankReward) {}
};

/// "LoopStageReward": a collect-event step paid out.
class LoopStageRewardTrackEvent : public TrackEventOf<LoopStageRewardTrackEvent> {
  public:
    LoopStageRewardTrackEvent() : TrackEventOf(TrackEventType::LoopStageReward) {}
    int AType{};
    int Stage{};
    int RewardCash{};
    int ShuffleNum{};
    int HintNum{};
    int GridNum{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        // The four amounts below repeat those of RankPayoutTrackEvent, with AType and Stage in
        // place of Rank, so an amount added for both kinds of payout has to be added in both
        // classes.
        v.field("AType", AType);
        v.field("Stage", Stage);
        v.field("RewardCash", RewardCash);
        v.field("ShuffleNum", ShuffleNum);
        v.field("HintNum", HintNum);
        v.field("GridNum", GridNum);
    }
};

/// "RedUzavRankReward": the first race paid out.
class RedUzavRankRewardTrackEvent : public TrackEventOf<RedUzavRankRewardTrackEvent, RankPayoutTrackEvent> {
  public:
    RedUzavRankRewardTrackEvent() : TrackEventOf(TrackEventType::RedUzavRankReward) {}
};

/// "VadEridRankReward": the second race paid out.
class VadEridRankRewardTrackEvent : public TrackEventOf<VadEridRankRewardTrackEvent, RankPayoutTrackEvent> {
  public:
    // A field added here would need its own jsonFields that calls the one of RankPayoutTrackEvent;
    // calling TrackEvent's directly would drop the rank and the amounts.
    VadEridRankRewardTrackEvent() : TrackEventOf(TrackEventType::VadEridRankReward) {}
};

}  // namespace Quorrel
