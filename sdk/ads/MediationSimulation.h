#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RecentLog.h"
#include "engine/core/ServiceHook.h"
#include "engine/scene/Object.h"
#include "sdk/ads/MediationSdk.h"
#include "sdk/system/LaterFrames.h"

namespace engine {
class Node;
}

namespace sdk {

/// The local mediation SDK. Loads fill (or not) after a latency, both from the settings
/// "ads.simulation.fill" and "ads.simulation.seconds" unless a test sets them; rewarded videos
/// load by themselves once started and after every show. A show opens the "AdPanel" system
/// panel, where a person (or a test's tap) watches, skips or closes; a test may script the
/// outcome instead. A filled banner is the "AdBanner" strip at the bottom of the window.
class MediationSimulation : public MediationSdk {
  public:
    static constexpr const char* PanelName = "AdPanel";
    static constexpr const char* BannerName = "AdBanner";
    /// How long the panel runs before it can be closed: an interstitial, a rewarded video.
    static constexpr double InterstitialSeconds = 3;
    static constexpr double RewardedSeconds = 5;

    enum class Outcome { Complete, Skip, ShowFailed, RewardAfterClose };
    struct Controls {
        std::optional<bool> fill;
        std::optional<double> seconds;
        /// Taken by every show, which then opens no panel.
        std::optional<Outcome> outcome;
        std::string network = "netA";
        std::optional<double> revenue = 0.002;
    };

    /// Makes a fresh simulation the current SDK and hands it to the caller (tests).
    static std::shared_ptr<MediationSimulation> install();

    MediationSimulation();
    ~MediationSimulation() override;

    void setUserId(const std::string& id) override;
    std::string advertiserId() const override { return "00000000-0000-4000-8000-000000000000"; }
    void validateIntegration() override;
    std::string engineVersion() const override { return "quorrel-engine"; }
    void setMetaData(const std::string& key, const std::string& value) override;
    void init(const std::string& appKey) override;
    void onApplicationPause(bool paused) override;
    void loadBanner(MediationBannerSize size, MediationBannerPosition position) override;
    void destroyBanner() override;
    void loadInterstitial() override;
    void showInterstitial() override;
    bool isRewardedVideoAvailable() const override { return rewardedLoaded; }
    void showRewardedVideo() override;

    // Test calls.
    /// A rewarded video becomes ready (or goes) now; the callback follows on a later frame.
    void setRewardedAvailable(bool available);
    bool interstitialLoaded() const { return interstitialReadyNow; }
    bool bannerShown() const;
    bool panelOpen() const;

    Controls control;
    /// Every call the game made, by name ("setUserId p1", "loadInterstitial", ...).
    engine::RecentLog<std::string> calls;
    std::string userId, appKey;
    bool started = false;
    bool paused = false;

  private:
    bool fills() const;
    double latency() const;
    MediationAdInfo info() const;
    void later(double seconds, std::function<void()> work);
    void tickPanel();
    void loadRewarded();
    void playInterstitial(const MediationAdInfo& shown);
    void playRewarded(const MediationAdInfo& shown);
    void openPanel(bool rewarded, const MediationAdInfo& shown);
    void closePanel();

    LaterFrames answers;
    // Ticks the panel's countdown every frame.
    engine::ServiceHook hook;
    bool interstitialReadyNow = false;
    bool rewardedLoaded = false;
    bool rewardedLoading = false;
    int bannerLoads = 0;
    engine::Ref<engine::Node> banner;
    engine::Ref<engine::Node> panel;
    // The running panel: whether it is a rewarded video, when its countdown ends, and what the
    // countdown's end and the close do.
    bool panelRewarded = false;
    bool panelCounting = false;
    double panelEnds = 0;
    MediationAdInfo panelInfo;
};

}  // namespace sdk
