#pragma once

#include <string>

namespace Vastrel::Track {
class TrackEvent;
}

namespace Quorrel {

/// Starts the attribution SDK and reports the player's id, purchases with their net revenue,
/// level and rewarded-video milestones; turns the SDK's install attribution into the bus event
/// "ConversionData".
class AppsFlyerTracker {
  public:
    using TrackEvent = Vastrel::Track::TrackEvent;

    /// The build settings of the developer key and the Apple app id.
    static constexpr const char* DevKeySetting = "attribution.devKey";

    /// Starts the SDK, then subscribes the handlers (Low) on every store build.
    void Init();
    /// A new kept-alive callback object, the debug switch, the SDK's initialisation and start.
    void InitAppsFlyer();
    /// The SDK's install attribution as JSON text. A text that is no JSON object is logged and
    /// raises nothing.
    void didReceiveConversionData(const std::string& conversionData);

    /// The revenue reported for a purchase at `price` US dollars on the running store build,
    /// after the store's share (single precision, as the SDK receives it).
    static float NetRevenue(float price);
    /// A float as the shortest decimal text that reads back as the same value.
    static std::string DecimalText(float value);

  private:
    void LogAppOpen(TrackEvent& e);
    void OnIAPBuySucc(TrackEvent& e);
    void OnLevelFinish(TrackEvent& e);
    void OnRewardedAd(TrackEvent& e);
    void OnRewardedAdReward(TrackEvent& e);

    void LogIAPBuySucc(const std::string& name);
};

}  // namespace Quorrel
