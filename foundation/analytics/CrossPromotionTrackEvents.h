/*
 * Shapes the promotion events as objects whose type string is fixed at construction and whose
 * fields a visitor reads through jsonFields. The two home-block events take PromotionTrackEvent as
 * the second template argument of TrackEventOf and so share its app and creative names. The
 * level-clear impression carries lists of names instead, while the click on that screen carries
 * single names and a position.
 */
#pragma once

// The framework's cross-promotion events.

#include <optional>
#include <string>
#include <string_view>
#include <vector>
#include "foundation/analytics/FrameworkTrackEventType.h"
#include "foundation/analytics/TrackEvent.h"

namespace Vastrel {

using Data::NullableString;
using Track::TrackEvent;
using Track::TrackEventOf;
using Track::TrackEventType;

/// Payload of the home-screen promotion events (the promoted app and creative); never raised itself.
class PromotionTrackEvent : public TrackEventOf<PromotionTrackEvent> {
  public:
    // The type comes from the derived event, which lets one payload serve several type strings.
    explicit PromotionTrackEvent(std::string_view type) : TrackEventOf(type) {}
    NullableString AppName{};
    NullableString AdName{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("AppName", AppName);
        v.field("AdName", AdName);
    }
};

/// "CrossPromotionUpdateServerInfoFinished": the promotion server data have arrived.
class CrossPromotionUpdateServerInfoFinishedTrackEvent
    : public TrackEventOf<CrossPromotionUpdateServerInfoFinishedTrackEvent> {
  public:
    // Declares no fields of its own, so the type string carries the whole message.
    CrossPromotionUpdateServerInfoFinishedTrackEvent()
        : TrackEventOf(TrackEventType::CrossPromotionUpdateServerInfoFinished) {}
};

/// "CrossPromotionMainImpression": the home block shows a promotion.
class CrossPromotionMainImpressionTrackEvent
    : public TrackEventOf<CrossPromotionMainImpressionTrackEvent, PromotionTrackEvent> {
  public:
    // The inherited jsonFields already covers AppName and AdName; an event that adds fields must
    // declare its own version and call the inherited one.
    CrossPromotionMainImpressionTrackEvent() : TrackEventOf(TrackEventType::CrossPromotionMainImpression) {}
};

/// "CrossPromotionMainClick": the home block was tapped.
class CrossPromotionMainClickTrackEvent
    : public TrackEventOf<CrossPromotionMainClickTrackEvent, PromotionTrackEvent> {
  public:
    CrossPromotionMainClickTrackEvent() : TrackEventOf(TrackEventType::CrossPromotionMainClick) {}
};

/// "CrossPromotionClearImpression": the level-clear screen shows its promotions.
class CrossPromotionClearImpressionTrackEvent : public TrackEventOf<CrossPromotionClearImpressionTrackEvent> {
  public:
    CrossPromotionClearImpressionTrackEvent() : TrackEventOf(TrackEventType::CrossPromotionClearImpression) {}
    // An unset list stays distinct from an empty one.
    std::optional<std::vector<std::string>> AppNames{};
    std::optional<std::vector<std::string>> AdNames{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("AppNames", AppNames);
        v.field("AdNames", AdNames);
    }
};

/// "CrossPromotionClearClick": a level-clear promotion was tapped.
class CrossPromotionClearClickTrackEvent : public TrackEventOf<CrossPromotionClearClickTrackEvent> {
  public:
    CrossPromotionClearClickTrackEvent() : TrackEventOf(TrackEventType::CrossPromotionClearClick) {}
    NullableString AppName{};
    NullableString AdName{};
    // Starts at 0, so a click raised without setting it looks the same as one at position 0.
    int AdPos{};

    template <class V>
    void jsonFields(V& v) {
        TrackEvent::jsonFields(v);
        v.field("AppName", AppName);
        v.field("AdName", AdName);
        v.field("AdPos", AdPos);
    }
};

}  // namespace Vastrel
