#pragma once

namespace Vastrel::Track {
class TrackEvent;
}

namespace Quorrel {

/// The custom keys crash reports carry: the table group, the screen and the running level.
class FirebaseCrashlyticsTracker {
  public:
    using TrackEvent = Vastrel::Track::TrackEvent;

    /// Subscribes the handlers (Low) on every build but Amazon.
    void Init();

  private:
    void OnAppOpen(TrackEvent& e);
    void OnScreen(TrackEvent& e);
    void OnLevelStart(TrackEvent& e);
    /// A won or quit level leaves no running level behind.
    void OnLevelFinish(TrackEvent& e);
};

}  // namespace Quorrel
