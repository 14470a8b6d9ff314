#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "sdk/ads/MediationSdk.h"

namespace sdk {

/// Why the banner SDK could not load or open an ad.
struct BannerAdError {
    int code = 0;
    std::string message;
    std::string toString() const;
};

/// How exact a reported revenue is.
enum class BannerAdPrecision { Unknown = 0, Estimated = 1, PublisherProvided = 2, Precise = 3 };

/// The revenue of one paid impression: micros of the currency as a 64-bit integer.
struct BannerAdValue {
    int64_t valueMicros = 0;
    BannerAdPrecision precision = BannerAdPrecision::Unknown;
    std::string currencyCode;
};

/// The reward a rewarded ad grants its viewer.
struct BannerAdReward {
    double amount = 0;
    std::string type;
};

/// A banner's size in density-independent pixels.
struct BannerAdSize {
    int width = 0;
    int height = 0;
};

/// What goes with every load: targeting keywords and nothing else.
struct BannerAdRequest {
    std::vector<std::string> keywords;
};

/// One banner view the SDK made: its creative, its place on screen and its events. The SDK may
/// load a later creative into the same view by itself; `loaded` and `loadFailed` fire for it too.
class BannerAdView {
  public:
    virtual ~BannerAdView() = default;
    virtual void loadAd(const BannerAdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;
    /// The view is gone for good; no event fires afterwards.
    virtual void destroy() = 0;
    /// Centred at the bottom edge of the screen.
    virtual void setPositionBottom() = 0;
    virtual void setPosition(int x, int y) = 0;

    MediationEvent<> loaded;
    MediationEvent<BannerAdError> loadFailed;
    MediationEvent<> opened, closed;
    MediationEvent<BannerAdValue> paid;
};

/// Events of a loaded full-screen ad, interstitial or rewarded.
class BannerAdFullScreen {
  public:
    virtual ~BannerAdFullScreen() = default;
    virtual void destroy() = 0;
    /// A text for the log.
    virtual std::string responseInfo() const = 0;

    MediationEvent<BannerAdValue> paid;
    MediationEvent<> impressionRecorded, clicked, opened, closed;
    MediationEvent<BannerAdError> failedToOpen;
};

class BannerAdInterstitial : public BannerAdFullScreen {
  public:
    virtual void show() = 0;
};

class BannerAdRewarded : public BannerAdFullScreen {
  public:
    /// `onReward` runs when the viewer has earned the reward.
    virtual void show(std::function<void(const BannerAdReward&)> onReward) = 0;
};

/// The banner ad SDK as the game calls it: configured and initialised once, then asked for
/// anchored adaptive banner views and for interstitial and rewarded ads of unit ids. Answers
/// come on later frames, on the main thread.
class BannerAdSdk {
  public:
    template <class Ad>
    using LoadDone = std::function<void(std::shared_ptr<Ad> ad, std::optional<BannerAdError> error)>;

    virtual ~BannerAdSdk() = default;

    /// Apple devices pause the app while a full-screen ad is displayed.
    virtual void setIosAppPauseOnBackground(bool pause) = 0;
    /// Requests from these devices are test requests.
    virtual void setRequestConfiguration(const std::vector<std::string>& testDeviceIds) = 0;
    /// `onComplete` runs once, when the SDK is ready.
    virtual void initialize(std::function<void()> onComplete) = 0;
    /// Screen pixels per density-independent pixel.
    virtual float deviceScale() const = 0;
    /// The width in pixels of the screen's safe area; 0 where the device reports none.
    virtual int safeAreaWidth() const = 0;
    /// The width in pixels of the screen.
    virtual int screenWidth() const = 0;
    /// A banner size for the current screen orientation at `widthDp`.
    virtual BannerAdSize anchoredAdaptiveSize(int widthDp) const = 0;
    /// A view at (x, y), in the SDK's position units; hidden until shown.
    virtual std::shared_ptr<BannerAdView> createBannerView(const std::string& unitId, BannerAdSize size,
                                                           int x, int y) = 0;
    /// Exactly one completion, with an ad or with an error.
    virtual void loadInterstitial(const std::string& unitId, const BannerAdRequest& request,
                                  LoadDone<BannerAdInterstitial> done) = 0;
    virtual void loadRewarded(const std::string& unitId, const BannerAdRequest& request,
                              LoadDone<BannerAdRewarded> done) = 0;

    static BannerAdSdk& current();
    /// The current SDK, for objects that must outlive a replacement of it.
    static std::shared_ptr<BannerAdSdk> shared();
    /// Replaces the SDK; null puts a fresh local simulation in its place.
    static void setCurrent(std::shared_ptr<BannerAdSdk> sdk);
};

}  // namespace sdk
