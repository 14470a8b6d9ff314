#pragma once

// The framework's life-cycle, screen and banner events.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>
#include "foundation/analytics/FrameworkTrackEventType.h"
#include "foundation/analytics/TrackEvent.h"

namespace Vastrel::Track {

using Data::NullableString;

/// "EnterForeground": the app has regained focus.
class EnterForegroundTrackEvent : public TrackEventOf<EnterForegroundTrackEvent> {
  public:
    EnterForegroundTrackEvent() : TrackEventOf(TrackEventType::EnterForeground) {}
};

/// "EnterBackground": the app has lost focus.
class EnterBackgroundTrackEvent : public TrackEventOf<EnterBackgroundTrackEvent> {
  public:
    EnterBackgroundTrackEvent() : TrackEventOf(TrackEventType::EnterBackground) {}
};

/// "ApplicationQuit": the app is quitting.
class ApplicationQuitTrackEvent : public TrackEventOf<ApplicationQuitTrackEvent> {
  public:
    ApplicationQuitTrackEvent() : TrackEventOf(TrackEventType::ApplicationQuit) {}
};

/// "Screen": a screen has opened.
class ScreenTrackEvent : public TrackEventOf<ScreenTrackEvent> {
  public:
    ScreenTrackEvent() : TrackEventOf(TrackEventType::Screen) {}
    NullableString Name{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("Name", Name);
    }
};

/// "CheckBanner": a screen opened or closed; the banner rule looks again.
class CheckBannerTrackEvent : public TrackEventOf<CheckBannerTrackEvent> {
  public:
    CheckBannerTrackEvent() : TrackEventOf(TrackEventType::CheckBanner) {}
    NullableString UIName{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("UIName", UIName);
    }
};

/// "BannerAd": a banner was shown.
class BannerAdTrackEvent : public TrackEventOf<BannerAdTrackEvent> {
  public:
    BannerAdTrackEvent() : TrackEventOf(TrackEventType::BannerAd) {}
    NullableString AdUnitId{};
    NullableString LevelName{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("AdUnitId", AdUnitId);
        v.field("LevelName", LevelName);
    }
};

}  // namespace Vastrel::Track
