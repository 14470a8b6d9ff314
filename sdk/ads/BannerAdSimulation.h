#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/RecentLog.h"
#include "engine/scene/Object.h"
#include "sdk/ads/BannerAdSdk.h"
#include "sdk/system/LaterFrames.h"

namespace engine {
class Node;
}

namespace sdk {

/// The local banner ad SDK. A load answers after a latency: by the test's answer for its unit
/// when it set one, else by the settings "ads.banner.simulation.fill", ".seconds" and
/// ".failUnits" (indices of units that always fail, counted in the order units first asked
/// for a view, which the game's load passes make their priority order). Every visible view at
/// the bottom position with a creative is drawn as the "AdMobBanner" strip at the bottom of
/// the window, at its adaptive size; debug builds print the unit's tier on it.
class BannerAdSimulation : public BannerAdSdk {
  public:
    static constexpr const char* StripName = "AdMobBanner";
    /// The reference width of the root canvas, to turn screen pixels into canvas units.
    static constexpr float CanvasWidth = 1080;

    /// How a load of one unit answers.
    struct Answer {
        /// `Neither`: a full-screen load completes with no ad and no error.
        enum class Kind { Fill, Fail, Never, Neither };
        Kind kind = Kind::Fill;
        double seconds = 0;
        std::string message = "No fill";
        static Answer fill(double seconds = 0) { return {Kind::Fill, seconds, ""}; }
        static Answer fail(std::string message = "No fill", double seconds = 0) {
            return {Kind::Fail, seconds, std::move(message)};
        }
        static Answer never() { return {Kind::Never, 0, ""}; }
        static Answer neither() { return {Kind::Neither, 0, ""}; }
    };
    /// How a full-screen show goes: whether it opens, and which events come before the close.
    struct ShowScript {
        bool opens = true;
        bool paid = true;
        bool reward = true;
    };
    struct Controls {
        /// By unit id; a unit not named answers from the settings.
        std::map<std::string, Answer> units;
        /// Nothing: a phone 360 density-independent pixels wide, whatever the screen's pixels.
        std::optional<float> deviceScale;
        /// Nothing: as wide as the screen.
        std::optional<int> safeAreaWidth;
        /// Seconds until the initialisation completes; nothing: it never does.
        std::optional<double> initSeconds = 0.0;
        ShowScript show;
        BannerAdValue paidValue{1500, BannerAdPrecision::Estimated, "USD"};
    };

    /// What a test sees of one view the game made.
    struct ViewSpy {
        std::string unitId;
        BannerAdSize size;
        int x = 0, y = 0;
        bool bottom = false;
        bool visible = false;
        bool destroyed = false;
        /// A creative is loaded into the view.
        bool creative = false;
    };

    /// Makes a fresh simulation the current SDK and hands it to the caller (tests).
    static std::shared_ptr<BannerAdSimulation> install();

    BannerAdSimulation();
    ~BannerAdSimulation() override;

    void setIosAppPauseOnBackground(bool pause) override;
    void setRequestConfiguration(const std::vector<std::string>& testDeviceIds) override;
    void initialize(std::function<void()> onComplete) override;
    float deviceScale() const override;
    int safeAreaWidth() const override;
    int screenWidth() const override;
    BannerAdSize anchoredAdaptiveSize(int widthDp) const override;
    std::shared_ptr<BannerAdView> createBannerView(const std::string& unitId, BannerAdSize size, int x,
                                                   int y) override;
    void loadInterstitial(const std::string& unitId, const BannerAdRequest& request,
                          LoadDone<BannerAdInterstitial> done) override;
    void loadRewarded(const std::string& unitId, const BannerAdRequest& request,
                      LoadDone<BannerAdRewarded> done) override;

    // Test calls.
    /// Completes every initialisation still waiting (one set to never, or not due yet).
    void completeInit();
    /// The SDK loads a later creative (or fails to) into the unit's newest live view.
    void refresh(const std::string& unitId, bool fill, std::string message = "No fill");
    /// The unit's newest live view reports a paid impression.
    void pay(const std::string& unitId, BannerAdValue value);
    /// Every view made so far, oldest first.
    std::vector<ViewSpy> views() const;
    /// The newest view of the unit that is not destroyed.
    std::optional<ViewSpy> liveView(const std::string& unitId) const;
    /// How many strips are drawn now.
    int strips() const;

    Controls control;
    /// Every call the game made, by name ("initialize", "createBannerView <unit>", ...).
    engine::RecentLog<std::string> calls;
    /// Every load request, with its unit id.
    engine::RecentLog<std::pair<std::string, BannerAdRequest>> requests;
    std::vector<std::string> testDeviceIds;
    bool pauseOnBackground = false;
    bool initialized = false;

  private:
    class View;
    template <class Base>
    class FullScreen;
    class SimInterstitial;
    class SimRewarded;

    void later(double seconds, std::function<void()> work);
    Answer answerFor(const std::string& unitId);
    int unitIndex(const std::string& unitId);
    void answer(View& view, bool fill, const std::string& message);
    void drawStrip(View& view);
    template <class Sim, class Ad>
    void loadFullScreen(const std::string& unitId, const BannerAdRequest& request, LoadDone<Ad> done);

    LaterFrames due;
    std::vector<std::shared_ptr<View>> allViews;
    std::vector<std::string> unitOrder;
    std::vector<std::function<void()>> pendingInit;
};

}  // namespace sdk
