/*
 * Forwards four cross-promotion bus events to TAHelp under ad_cp_ names. Each handler casts the
 * event to its own type and sends nothing when the cast gives null. The two events of the main
 * block carry one app and one ad and share LogPromotion; those of the clear block build their own
 * properties, because the impression carries lists and the click adds a position.
 */
#include "analytics/CrossPromotionTAEventTracker.h"

#include "analytics/TAHelp.h"
#include "foundation/analytics/CrossPromotionTrackEvents.h"
#include "foundation/analytics/TrackEventCast.h"
#include "foundation/analytics/TrackEventMng.h"

namespace Quorrel {

using Vastrel::Track::TrackEventCast;
using Vastrel::Track::TrackEventMng;
using Vastrel::Track::TrackEventType;
using Vastrel::Track::TrackListener;

namespace {

using Json = Vastrel::Data::Json;

// A missing text becomes JSON null, which keeps it distinct from a text that is present but empty.
Json Nullable(const Vastrel::Data::NullableString& text) {
    return text ? Json(*text) : Json();
}

/// The names as one compact JSON array text; a missing list is left out.
Json ArrayText(const std::optional<std::vector<std::string>>& names) {
    // The inner Json makes the array, dump turns it into text, and the outer Json wraps that text
    // as a single string value. Names a and b give the string ["a","b"]; an empty list gives [],
    // unlike a missing one.
    return names ? Json(Json(*names).dump()) : Json();
}

// Takes the base event type, so the impression and the click differ only in the name passed in.
void LogPromotion(const std::string& eventName, const Vastrel::PromotionTrackEvent& e) {
    Json props = Json::object();
    props["app"] = Nullable(e.AppName);
    props["ad_name"] = Nullable(e.AdName);
    TAHelp::Track(eventName, props);
}

}  // namespace

// The listeners are bound to this object, so it has to outlive their subscriptions.
void CrossPromotionTAEventTracker::RegisterEvents() {
    auto& bus = TrackEventMng::Instance();
    const auto low = TrackEventMng::Priority::Low;
    using Self = CrossPromotionTAEventTracker;
    bus.AddEventListener(TrackEventType::CrossPromotionMainImpression,
                         TrackListener::bind<&Self::OnCrossPromotionMainImpression>(this), low);
    bus.AddEventListener(TrackEventType::CrossPromotionMainClick,
                         TrackListener::bind<&Self::OnCrossPromotionMainClick>(this), low);
    bus.AddEventListener(TrackEventType::CrossPromotionClearImpression,
                         TrackListener::bind<&Self::OnCrossPromotionClearImpression>(this), low);
    bus.AddEventListener(TrackEventType::CrossPromotionClearClick,
                         TrackListener::bind<&Self::OnCrossPromotionClearClick>(this), low);
}

void CrossPromotionTAEventTracker::OnCrossPromotionMainImpression(TrackEvent& e) {
    if (auto* x = TrackEventCast<Vastrel::CrossPromotionMainImpressionTrackEvent>(
            e, "OnCrossPromotionMainImpression"))
        LogPromotion("ad_cp_main_impression", *x);
}

void CrossPromotionTAEventTracker::OnCrossPromotionMainClick(TrackEvent& e) {
    if (auto* x = TrackEventCast<Vastrel::CrossPromotionMainClickTrackEvent>(e, "OnCrossPromotionMainClick"))
        LogPromotion("ad_cp_main_click", *x);
}

void CrossPromotionTAEventTracker::OnCrossPromotionClearImpression(TrackEvent& e) {
    auto* x = TrackEventCast<Vastrel::CrossPromotionClearImpressionTrackEvent>(
        e, "OnCrossPromotionClearImpression");
    if (!x) return;
    Json props = Json::object();
    props["apps"] = ArrayText(x->AppNames);
    props["ad_names"] = ArrayText(x->AdNames);
    TAHelp::Track("ad_cp_clear_impression", props);
}

void CrossPromotionTAEventTracker::OnCrossPromotionClearClick(TrackEvent& e) {
    auto* x = TrackEventCast<Vastrel::CrossPromotionClearClickTrackEvent>(e, "OnCrossPromotionClearClick");
    if (!x) return;
    // Not sent through LogPromotion, which has no place for the position.
    Json props = Json::object();
    props["app"] = Nullable(x->AppName);
    props["ad_name"] = Nullable(x->AdName);
    props["ad_pos"] = x->AdPos;
    TAHelp::Track("ad_cp_clear_click", props);
}

}  // namespace Quorrel
