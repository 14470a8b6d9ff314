#pragma once

// Start-up, player-record, remote configuration, attribution and cloud-save events.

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

/// Payload of the two cloud-save events; never raised itself.
class CloudSyncTrackEvent : public TrackEventOf<CloudSyncTrackEvent> {
  public:
    explicit CloudSyncTrackEvent(std::string_view type) : TrackEventOf(type) {}
    bool IsSucc{};
    Quorrel::SocialType SyncAccountType{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("IsSucc", IsSucc);
        v.field("SyncAccountType", SyncAccountType);
    }
};

/// "AppOpen": the start sequence has finished.
class AppOpenTrackEvent : public TrackEventOf<AppOpenTrackEvent> {
  public:
    AppOpenTrackEvent() : TrackEventOf(TrackEventType::AppOpen) {}
};

/// "RemoteConfigFetchDone": the remote configuration fetch has ended.
class RemoteConfigFetchDoneTrackEvent : public TrackEventOf<RemoteConfigFetchDoneTrackEvent> {
  public:
    RemoteConfigFetchDoneTrackEvent() : TrackEventOf(TrackEventType::RemoteConfigFetchDone) {}
};

/// "RemoteConfigFetch": declared for the fetch timing; never raised.
class RemoteConfigFetchTrackEvent : public TrackEventOf<RemoteConfigFetchTrackEvent> {
  public:
    RemoteConfigFetchTrackEvent() : TrackEventOf(TrackEventType::RemoteConfigFetch) {}
    bool IsSucc{};
    float Timeout{};
    float ActualTime{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("IsSucc", IsSucc);
        v.field("Timeout", Timeout);
        v.field("ActualTime", ActualTime);
    }
};

/// "ConversionData": attribution data arrived (Data is their JSON text).
class ConversionDataTrackEvent : public TrackEventOf<ConversionDataTrackEvent> {
  public:
    ConversionDataTrackEvent() : TrackEventOf(TrackEventType::ConversionData) {}
    Quorrel::TrackConversionPlatform TrackConversionPlatform{};
    NullableString Data{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("TrackConversionPlatform", TrackConversionPlatform);
        v.field("Data", Data);
    }
};

/// "PlayerInit": a fresh player got the first-open wallet and tools.
class PlayerInitTrackEvent : public TrackEventOf<PlayerInitTrackEvent> {
  public:
    PlayerInitTrackEvent() : TrackEventOf(TrackEventType::PlayerInit) {}
    int RewardCash{};
    int ShuffleNum{};
    int HintNum{};
    int GridNum{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("RewardCash", RewardCash);
        v.field("ShuffleNum", ShuffleNum);
        v.field("HintNum", HintNum);
        v.field("GridNum", GridNum);
    }
};

/// "SetBought": the player record's bought flag was set.
class SetBoughtTrackEvent : public TrackEventOf<SetBoughtTrackEvent> {
  public:
    SetBoughtTrackEvent() : TrackEventOf(TrackEventType::SetBought) {}
    bool IsBought{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("IsBought", IsBought);
    }
};

/// "SetRemoveAd": the player record's no-ads flag was set.
class SetRemoveAdTrackEvent : public TrackEventOf<SetRemoveAdTrackEvent> {
  public:
    SetRemoveAdTrackEvent() : TrackEventOf(TrackEventType::SetRemoveAd) {}
    bool IsRemoveAd{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("IsRemoveAd", IsRemoveAd);
    }
};

/// "SetRated": the player record's rated flag was set.
class SetRatedTrackEvent : public TrackEventOf<SetRatedTrackEvent> {
  public:
    SetRatedTrackEvent() : TrackEventOf(TrackEventType::SetRated) {}
    bool IsRated{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("IsRated", IsRated);
    }
};

/// "SetNotification": the notification switch changed.
class SetNotificationTrackEvent : public TrackEventOf<SetNotificationTrackEvent> {
  public:
    SetNotificationTrackEvent() : TrackEventOf(TrackEventType::SetNotification) {}
    bool IsNotification{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("IsNotification", IsNotification);
    }
};

/// "SyncSave": a cloud upload ended.
class SyncSaveTrackEvent : public TrackEventOf<SyncSaveTrackEvent, CloudSyncTrackEvent> {
  public:
    SyncSaveTrackEvent() : TrackEventOf(TrackEventType::SyncSave) {}
};

/// "SyncLoad": a cloud download was applied.
class SyncLoadTrackEvent : public TrackEventOf<SyncLoadTrackEvent, CloudSyncTrackEvent> {
  public:
    SyncLoadTrackEvent() : TrackEventOf(TrackEventType::SyncLoad) {}
};

}  // namespace Quorrel
