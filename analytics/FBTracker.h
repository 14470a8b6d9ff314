#pragma once

namespace Vastrel::Track {
class TrackEvent;
}

namespace Quorrel {

/// Starts the social SDK and reports app activations and the level reached.
class FBTracker {
  public:
    using TrackEvent = Vastrel::Track::TrackEvent;

    /// Starts the SDK, then subscribes the handlers (Low).
    void Init();
    /// Starts the SDK; once it is ready the app's activation goes out.
    void InitFB();
    /// The activation, only while the SDK is initialised.
    void LogAppOpen();
    void LogAchieveLevelEvent(int level);

  private:
    void OnAppOpen(TrackEvent& e);
    void OnLevelUp(TrackEvent& e);
};

}  // namespace Quorrel
