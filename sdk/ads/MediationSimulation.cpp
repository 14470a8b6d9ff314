/*
 * Plays the mediation network's part: the game's loads and shows are answered by events raised
 * later, not inside the call, after latency() for loads and zero seconds for shows. A show follows
 * a scripted sequence when control.outcome is set, and otherwise opens a panel whose countdown
 * tickPanel drives. Rewarded videos load themselves, from init and again after a close or a
 * scripted failure, while banners and interstitials wait for a request.
 */
#include "sdk/ads/MediationSimulation.h"

#include <cmath>

#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "sdk/system/SystemPanelHost.h"

namespace sdk {
namespace {

const MediationError kNothingLoaded{509, "No ads to show"};
const MediationError kNoFill{509, "No fill"};

// Does nothing when the panel is gone or has no such child.
void setActive(const engine::Ref<engine::Node>& panel, const char* child, bool active) {
    engine::Node* root = panel.tryGet();
    if (engine::Node* node = root ? root->find(child) : nullptr) node->setActive(active);
}

}  // namespace

std::shared_ptr<MediationSimulation> MediationSimulation::install() {
    auto simulation = std::make_shared<MediationSimulation>();
    setCurrent(simulation);
    return simulation;
}

MediationSimulation::MediationSimulation() : hook([this] { tickPanel(); }) {}

MediationSimulation::~MediationSimulation() {
    // Open panels must not call back into a simulation that is gone.
    SystemPanelHost::close(panel);
    SystemPanelHost::close(banner);
}

bool MediationSimulation::fills() const {
    return control.fill.value_or(engine::Settings::getBool("ads.simulation.fill", false));
}

double MediationSimulation::latency() const {
    return control.seconds.value_or(engine::Settings::getDouble("ads.simulation.seconds", 1.0));
}

MediationAdInfo MediationSimulation::info() const {
    return {control.network, control.revenue, "sim-unit"};
}

void MediationSimulation::later(double seconds, std::function<void()> work) {
    answers.afterSeconds(seconds, std::move(work));
}

// Drives the open panel's countdown, rounding up so that 4.2 seconds left shows 5 and zero is not
// shown early. At the end Skip gives way to Close, and a rewarded ad grants its reward while the
// panel is still open, before the close is reported.
void MediationSimulation::tickPanel() {
    const double now = engine::Time::realtimeSinceStartup();
    if (!panelCounting || !panel.tryGet()) return;
    const double left = panelEnds - now;
    if (left > 0) {
        SystemPanelHost::setText(panel, "Countdown", std::to_string(static_cast<int>(std::ceil(left))));
        return;
    }
    // Cleared first so that the ending, and with it the reward, happens once per panel.
    panelCounting = false;
    SystemPanelHost::setText(panel, "Countdown", "");
    setActive(panel, "SkipBtn", false);
    setActive(panel, "CloseBtn", true);
    if (panelRewarded) {
        SystemPanelHost::setText(panel, "Status", "Reward earned");
        rewardedRewarded.raise(MediationPlacement{}, panelInfo);
    }
}

void MediationSimulation::setUserId(const std::string& id) {
    calls.push_back("setUserId " + id);
    userId = id;
}

void MediationSimulation::validateIntegration() {
    calls.push_back("validateIntegration");
}

void MediationSimulation::setMetaData(const std::string& key, const std::string& value) {
    calls.push_back("setMetaData " + key + "=" + value);
}

void MediationSimulation::init(const std::string& key) {
    calls.push_back("init");
    appKey = key;
    started = true;
    loadRewarded();
}

void MediationSimulation::onApplicationPause(bool isPaused) {
    calls.push_back(std::string("onApplicationPause ") + (isPaused ? "true" : "false"));
    paused = isPaused;
}

// Size and position do not affect the simulated banner. The old banner closes at once, and the new
// number in bannerLoads makes an earlier pending load end without an event. Whether the load fills
// is decided when the answer falls due, so a change to control during the wait counts.
void MediationSimulation::loadBanner(MediationBannerSize, MediationBannerPosition) {
    calls.push_back("loadBanner");
    SystemPanelHost::close(banner);
    const int load = ++bannerLoads;
    later(latency(), [this, load] {
        if (load != bannerLoads) return;  // destroyed or replaced meanwhile
        if (!fills()) {
            bannerLoadFailed.raise(kNoFill);
            return;
        }
        banner = SystemPanelHost::open(BannerName, [] {});
        SystemPanelHost::setText(banner, "Network", control.network);
        bannerLoaded.raise(info());
    });
}

void MediationSimulation::destroyBanner() {
    calls.push_back("destroyBanner");
    // Without this step a load still pending would open a banner after the game had destroyed it.
    ++bannerLoads;
    SystemPanelHost::close(banner);
}

bool MediationSimulation::bannerShown() const {
    return banner.tryGet() != nullptr;
}

bool MediationSimulation::panelOpen() const {
    return panel.tryGet() != nullptr;
}

// Each call gets its own answer, but readiness is a single flag, so two filled loads still allow
// only one show.
void MediationSimulation::loadInterstitial() {
    calls.push_back("loadInterstitial");
    later(latency(), [this] {
        if (!fills()) {
            interstitialLoadFailed.raise(kNoFill);
            return;
        }
        interstitialReadyNow = true;
        interstitialReady.raise(info());
    });
}

// Returns silently if a video is loaded, a load is running or fills() is false. The failure event
// therefore comes only when filling is switched off during the wait.
void MediationSimulation::loadRewarded() {
    if (rewardedLoaded || rewardedLoading || !fills()) return;
    rewardedLoading = true;
    later(latency(), [this] {
        rewardedLoading = false;
        if (!fills()) {
            rewardedLoadFailed.raise(kNoFill);
            return;
        }
        rewardedLoaded = true;
        rewardedAvailable.raise(info());
        rewardedReady.raise(info());
    });
}

// The flag changes at once, so a show right after this call already sees it, while the event
// follows later.
void MediationSimulation::setRewardedAvailable(bool available) {
    rewardedLoaded = available;
    later(0, [this, available] {
        if (available)
            rewardedAvailable.raise(info());
        else
            rewardedUnavailable.raise();
    });
}

// The ad info is taken at the call, so later changes to control do not reach this show's events.
// An open panel refuses the show just as a missing ad does, and the loaded ad is then kept.
void MediationSimulation::showInterstitial() {
    calls.push_back("showInterstitial");
    const MediationAdInfo shown = info();
    if (!interstitialReadyNow || panelOpen()) {
        later(0, [this, shown] { interstitialShowFailed.raise(kNothingLoaded, shown); });
        return;
    }
    // One load pays for one show, even if the scripted outcome is a failure.
    interstitialReadyNow = false;
    playInterstitial(shown);
}

void MediationSimulation::playInterstitial(const MediationAdInfo& shown) {
    if (!control.outcome) {
        later(0, [this, shown] {
            openPanel(false, shown);
            interstitialOpened.raise(shown);
            interstitialShowSucceeded.raise(shown);
        });
        return;
    }
    if (*control.outcome == Outcome::ShowFailed) {
        later(0, [this, shown] { interstitialShowFailed.raise({520, "Show failed"}, shown); });
        return;
    }
    later(0, [this, shown] {
        interstitialOpened.raise(shown);
        interstitialShowSucceeded.raise(shown);
        later(0, [this, shown] { interstitialClosed.raise(shown); });
    });
}

void MediationSimulation::showRewardedVideo() {
    calls.push_back("showRewardedVideo");
    const MediationAdInfo shown = info();
    if (!rewardedLoaded || panelOpen()) {
        later(0, [this, shown] { rewardedShowFailed.raise(kNothingLoaded, shown); });
        return;
    }
    rewardedLoaded = false;
    later(0, [this] { rewardedUnavailable.raise(); });
    playRewarded(shown);
}

// With no outcome set, the panel takes over: tickPanel grants the reward and its buttons report
// the close. Complete rewards and then closes, while Skip closes without a reward. The reload
// follows the close event, so handlers hear of the close before a new video starts loading.
void MediationSimulation::playRewarded(const MediationAdInfo& shown) {
    auto closeThenReload = [this, shown] {
        rewardedClosed.raise(shown);
        loadRewarded();
    };
    if (!control.outcome) {
        later(0, [this, shown] {
            openPanel(true, shown);
            rewardedOpened.raise(shown);
        });
        return;
    }
    switch (*control.outcome) {
        case Outcome::ShowFailed:
            later(0, [this, shown] {
                rewardedShowFailed.raise({520, "Show failed"}, shown);
                loadRewarded();
            });
            return;
        case Outcome::Complete:
            later(0, [this, shown, closeThenReload] {
                rewardedOpened.raise(shown);
                later(0, [this, shown, closeThenReload] {
                    rewardedRewarded.raise(MediationPlacement{}, shown);
                    closeThenReload();
                });
            });
            return;
        case Outcome::Skip:
            later(0, [this, shown, closeThenReload] {
                rewardedOpened.raise(shown);
                later(0, closeThenReload);
            });
            return;
        case Outcome::RewardAfterClose:
            later(0, [this, shown, closeThenReload] {
                rewardedOpened.raise(shown);
                later(0, [this, shown, closeThenReload] {
                    closeThenReload();
                    // Two frames later than the close: the game has seen the close by then.
                    later(0, [this, shown] {
                        later(0, [this, shown] { rewardedRewarded.raise(MediationPlacement{}, shown); });
                    });
                });
            });
            return;
    }
}

// The reward flag, ad info and end time are stored for tickPanel, while the closing callback keeps
// its own copies, so it reports the right ad even if another panel opens before it runs. A
// rewarded panel can be skipped from the start; an interstitial offers no button until the
// countdown ends.
void MediationSimulation::openPanel(bool rewarded, const MediationAdInfo& shown) {
    panelRewarded = rewarded;
    panelInfo = shown;
    panelCounting = true;
    hook.ensureInstalled();
    panelEnds = engine::Time::realtimeSinceStartup() + (rewarded ? RewardedSeconds : InterstitialSeconds);
    auto closed = [this, rewarded, shown] {
        if (rewarded) {
            rewardedClosed.raise(shown);
            loadRewarded();
        } else {
            interstitialClosed.raise(shown);
        }
    };
    // A restart destroys the panel unanswered: the ad counts as closed.
    panel = SystemPanelHost::open(PanelName, [this, closed] {
        panelCounting = false;
        later(0, closed);
    });
    SystemPanelHost::setText(panel, "Badge/Kind", "AD");
    SystemPanelHost::setText(panel, "Screen/Network", shown.adNetwork);
    SystemPanelHost::setText(panel, "Status", "");
    setActive(panel, "CloseBtn", false);
    setActive(panel, "SkipBtn", rewarded);
    SystemPanelHost::onClick(panel, "CloseBtn", [this, closed] {
        closePanel();
        later(0, closed);
    });
    SystemPanelHost::onClick(panel, "SkipBtn", [this, closed] {
        closePanel();
        later(0, closed);
    });
}

// Stopping the countdown keeps tickPanel from granting a reward after a skip.
void MediationSimulation::closePanel() {
    panelCounting = false;
    SystemPanelHost::close(panel);
}

}  // namespace sdk
