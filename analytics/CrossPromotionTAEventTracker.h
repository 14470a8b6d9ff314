#pragma once

namespace Vastrel::Track {
class TrackEvent;
}

namespace Quorrel {

/// Turns the cross-promotion blocks' impressions and clicks into product-analytics events. Owned
/// by the cross-promotion client, it reports whether or not the other product-analytics
/// trackers are switched on.
class CrossPromotionTAEventTracker {
  public:
    using TrackEvent = Vastrel::Track::TrackEvent;

    /// Subscribes the four handlers (Low); once per start, on the start's emptied bus.
    void RegisterEvents();

  private:
    void OnCrossPromotionMainImpression(TrackEvent& e);
    void OnCrossPromotionMainClick(TrackEvent& e);
    void OnCrossPromotionClearImpression(TrackEvent& e);
    void OnCrossPromotionClearClick(TrackEvent& e);
};

}  // namespace Quorrel
