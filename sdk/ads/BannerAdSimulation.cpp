/*
 * Plays a banner ad network locally: it logs requests, decides how a load ends and reports the
 * result from deferred work. A banner load runs from View::loadAd through answerFor and later to
 * answer, which updates the view's state, redraws its strip and then raises the event. Full-screen
 * loads share answerFor and later, but hand over a new ad object whose play method scripts the
 * show. The values in control, with the settings behind them, steer the answers, and allViews
 * keeps the views for the test calls to find.
 */
#include "sdk/ads/BannerAdSimulation.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"
#include "sdk/system/SystemPanelHost.h"

namespace sdk {

namespace {

// Destroyed views kept for the spies beyond this many are forgotten, oldest first, so a game
// that reloads a failing unit every minute for hours does not grow without end.
constexpr std::size_t kKeptViews = 64;

}  // namespace

// The simulation and the game share ownership of a view, so deferred work holds it weakly.
class BannerAdSimulation::View : public BannerAdView, public std::enable_shared_from_this<View> {
  public:
    View(BannerAdSimulation& owner, ViewSpy spy) : sim(owner), state(std::move(spy)) {}
    ~View() override { SystemPanelHost::close(strip); }

    // Each load that will be answered takes a new number from loads, and its answer counts only
    // while that number is the newest. With two first loads pending, the earlier one finds 1
    // against 2 and is dropped. A Never answer returns before the number moves, so an earlier
    // pending load can still answer.
    void loadAd(const BannerAdRequest& request) override {
        if (state.destroyed) return;
        sim.calls.push_back("loadAd " + state.unitId);
        sim.requests.push_back({state.unitId, request});
        const Answer a = sim.answerFor(state.unitId);
        if (a.kind == Answer::Kind::Never) return;
        const int load = ++loads;
        std::weak_ptr<View> self = weak_from_this();
        sim.later(a.seconds, [this, self, load, a] {
            // The expiry test comes first because loads is a member and may be read only while the
            // view exists.
            if (self.expired() || load != loads) return;
            sim.answer(*this, a.kind == Answer::Kind::Fill, a.message);
        });
    }
    void show() override {
        if (state.destroyed) return;
        state.visible = true;
        sim.drawStrip(*this);
    }
    void hide() override {
        if (state.destroyed) return;
        state.visible = false;
        sim.drawStrip(*this);
    }
    // Moving loads on cancels an answer still pending, and drawStrip closes the strip because
    // destroyed is set. The other methods return early from then on, so the view cannot come back.
    void destroy() override {
        sim.calls.push_back("destroy " + state.unitId);
        state.destroyed = true;
        state.visible = false;
        ++loads;
        sim.drawStrip(*this);
    }
    void setPositionBottom() override {
        if (state.destroyed) return;
        state.bottom = true;
        sim.drawStrip(*this);
    }
    void setPosition(int x, int y) override {
        if (state.destroyed) return;
        state.bottom = false;
        state.x = x;
        state.y = y;
        sim.drawStrip(*this);
    }

    BannerAdSimulation& sim;
    ViewSpy state;
    int loads = 0;
    engine::Ref<engine::Node> strip;
};

template <class Base>
class BannerAdSimulation::FullScreen : public Base {
  public:
    FullScreen(BannerAdSimulation& owner, std::string unit) : sim(owner), unitId(std::move(unit)) {}

    void destroy() override {
        sim.calls.push_back("destroy ad " + unitId);
        destroyed = true;
    }
    std::string responseInfo() const override { return "{adapter: local, unit: " + unitId + "}"; }

    // Runs the show in two deferred steps: opening, impression, payment and reward in the first,
    // the close in the second. The script and the paid value are copied now, so changing control
    // afterwards does not alter a show already asked for. A show that does not open raises
    // failedToOpen and nothing more.
    void play(std::function<void(const BannerAdReward&)> onReward) {
        sim.calls.push_back("show " + unitId);
        if (destroyed) return;
        const ShowScript script = sim.control.show;
        const BannerAdValue value = sim.control.paidValue;
        std::weak_ptr<FullScreen> ad = self;
        sim.later(0, [this, ad, script, value, onReward] {
            if (ad.expired()) return;
            if (!script.opens) {
                this->failedToOpen.raise(BannerAdError{1, "Ad failed to open"});
                return;
            }
            this->opened.raise();
            this->impressionRecorded.raise();
            if (script.paid) this->paid.raise(value);
            if (script.reward && onReward) onReward(BannerAdReward{1, "coins"});
            sim.later(0, [this, ad] {
                if (!ad.expired()) this->closed.raise();
            });
        });
    }

    BannerAdSimulation& sim;
    std::string unitId;
    bool destroyed = false;
    // Set by loadFullScreen right after construction; left empty it would read as expired, and
    // play would raise no events.
    std::weak_ptr<FullScreen> self;
};

class BannerAdSimulation::SimInterstitial : public FullScreen<BannerAdInterstitial> {
  public:
    using FullScreen::FullScreen;
    void show() override { play({}); }
};

class BannerAdSimulation::SimRewarded : public FullScreen<BannerAdRewarded> {
  public:
    using FullScreen::FullScreen;
    void show(std::function<void(const BannerAdReward&)> onReward) override { play(std::move(onReward)); }
};

std::shared_ptr<BannerAdSimulation> BannerAdSimulation::install() {
    auto simulation = std::make_shared<BannerAdSimulation>();
    setCurrent(simulation);
    return simulation;
}

BannerAdSimulation::BannerAdSimulation() = default;

BannerAdSimulation::~BannerAdSimulation() {
    // The views' strips must not outlive the simulation that draws them.
    for (auto& view : allViews) SystemPanelHost::close(view->strip);
}

void BannerAdSimulation::later(double seconds, std::function<void()> work) {
    due.afterSeconds(seconds, std::move(work));
}

void BannerAdSimulation::setIosAppPauseOnBackground(bool pause) {
    calls.push_back(std::string("setIosAppPauseOnBackground ") + (pause ? "true" : "false"));
    pauseOnBackground = pause;
}

void BannerAdSimulation::setRequestConfiguration(const std::vector<std::string>& ids) {
    calls.push_back("setRequestConfiguration");
    testDeviceIds = ids;
}

// Without initSeconds the callback waits in pendingInit until completeInit is called directly.
// Several waiting callbacks finish together at the first completion, and a later timer finds the
// list empty.
void BannerAdSimulation::initialize(std::function<void()> onComplete) {
    calls.push_back("initialize");
    pendingInit.push_back(std::move(onComplete));
    if (!control.initSeconds) return;
    later(*control.initSeconds, [this] { completeInit(); });
}

void BannerAdSimulation::completeInit() {
    if (pendingInit.empty()) return;
    initialized = true;
    // The list is moved out before the calls, so a callback that calls initialize again adds to a
    // fresh list and not to the one being walked.
    auto waiting = std::move(pendingInit);
    pendingInit.clear();
    for (auto& done : waiting) done();
}

int BannerAdSimulation::screenWidth() const {
    return engine::hasCurrentPlatform() ? engine::currentPlatform().device().screenWidth : 1080;
}

// By default a 1080 pixel screen gives 3 and a 1440 pixel one gives 4. The floor of 1 keeps the
// scale above zero if the width is reported as zero.
float BannerAdSimulation::deviceScale() const {
    return control.deviceScale.value_or(static_cast<float>(std::max(1, screenWidth())) / 360.0f);
}

int BannerAdSimulation::safeAreaWidth() const {
    return control.safeAreaWidth.value_or(screenWidth());
}

// A width of 360 gives 54, 320 gives 48 raised to 50, and 800 gives 120 cut to 90.
BannerAdSize BannerAdSimulation::anchoredAdaptiveSize(int widthDp) const {
    // Phones get a strip of about a sixth of their width, kept within the sizes ads come in.
    const int height = std::clamp(static_cast<int>(std::lround(widthDp * 0.15)), 50, 90);
    return {widthDp, height};
}

std::shared_ptr<BannerAdView> BannerAdSimulation::createBannerView(const std::string& unitId,
                                                                   BannerAdSize size, int x, int y) {
    calls.push_back("createBannerView " + unitId);
    unitIndex(unitId);
    auto view = std::make_shared<View>(*this, ViewSpy{unitId, size, x, y, false, false, false, false});
    allViews.push_back(view);
    if (allViews.size() > kKeptViews) {
        // Only a destroyed view may go, because refresh, pay and liveView must still find the live
        // ones. If all are live, the list grows past the limit.
        const auto gone =
            std::find_if(allViews.begin(), allViews.end(), [](const auto& v) { return v->state.destroyed; });
        if (gone != allViews.end()) allViews.erase(gone);
    }
    return view;
}

int BannerAdSimulation::unitIndex(const std::string& unitId) {
    auto it = std::find(unitOrder.begin(), unitOrder.end(), unitId);
    if (it == unitOrder.end()) it = unitOrder.insert(unitOrder.end(), unitId);
    return static_cast<int>(it - unitOrder.begin());
}

// An answer in control.units wins over the settings. Otherwise the fill setting decides first, and
// when it is off or absent the load fails; only when it is on does failUnits pick units by index,
// so [0, 2] fails the first and the third.
BannerAdSimulation::Answer BannerAdSimulation::answerFor(const std::string& unitId) {
    if (auto it = control.units.find(unitId); it != control.units.end()) return it->second;
    const double seconds = engine::Settings::getDouble("ads.banner.simulation.seconds", 1.0);
    if (!engine::Settings::getBool("ads.banner.simulation.fill", false))
        return Answer::fail("No fill", seconds);
    const auto failing = engine::Settings::get("ads.banner.simulation.failUnits");
    // This lookup also registers an unknown unit, so a full-screen unit loaded before a banner
    // view is made takes an index and shifts the units that follow.
    const int index = unitIndex(unitId);
    if (failing.is_array())
        for (const auto& i : failing)
            if (i.is_number_integer() && i.get<int>() == index) return Answer::fail("No fill", seconds);
    return Answer::fill(seconds);
}

// State and strip are updated before the event, so a handler sees the result already drawn. A
// failure clears an earlier creative too, which takes the strip down.
void BannerAdSimulation::answer(View& view, bool fill, const std::string& message) {
    if (view.state.destroyed) return;
    view.state.creative = fill;
    drawStrip(view);
    if (fill)
        view.loaded.raise();
    else
        view.loadFailed.raise(BannerAdError{3, message});
}

// The search runs from the back to reach the newest live view; with none, nothing happens. The
// loads counter is left alone, so a load still pending answers as well.
void BannerAdSimulation::refresh(const std::string& unitId, bool fill, std::string message) {
    for (auto it = allViews.rbegin(); it != allViews.rend(); ++it) {
        if ((*it)->state.unitId != unitId || (*it)->state.destroyed) continue;
        std::weak_ptr<View> view = *it;
        later(0, [this, view, fill, message] {
            if (auto v = view.lock()) answer(*v, fill, message);
        });
        return;
    }
}

void BannerAdSimulation::pay(const std::string& unitId, BannerAdValue value) {
    for (auto it = allViews.rbegin(); it != allViews.rend(); ++it) {
        if ((*it)->state.unitId != unitId || (*it)->state.destroyed) continue;
        std::weak_ptr<View> view = *it;
        later(0, [view, value] {
            // The view may be destroyed between the request and this step, and no call to answer
            // checks that here.
            if (auto v = view.lock(); v && !v->state.destroyed) v->paid.raise(value);
        });
        return;
    }
}

std::vector<BannerAdSimulation::ViewSpy> BannerAdSimulation::views() const {
    std::vector<ViewSpy> out;
    for (const auto& v : allViews) out.push_back(v->state);
    return out;
}

std::optional<BannerAdSimulation::ViewSpy> BannerAdSimulation::liveView(const std::string& unitId) const {
    for (auto it = allViews.rbegin(); it != allViews.rend(); ++it)
        if ((*it)->state.unitId == unitId && !(*it)->state.destroyed) return (*it)->state;
    return std::nullopt;
}

int BannerAdSimulation::strips() const {
    return static_cast<int>(std::count_if(allViews.begin(), allViews.end(),
                                          [](const auto& v) { return v->strip.tryGet() != nullptr; }));
}

// Brings the strip in line with the view's state. It can be called repeatedly: an open strip is
// kept and only resized.
void BannerAdSimulation::drawStrip(View& view) {
    const auto& s = view.state;
    const bool drawn = !s.destroyed && s.visible && s.bottom && s.creative;
    if (!drawn) {
        SystemPanelHost::close(view.strip);
        view.strip = {};
        return;
    }
    if (!view.strip.tryGet()) {
        view.strip = SystemPanelHost::open(StripName, [] {});
#ifndef NDEBUG
        SystemPanelHost::setText(view.strip, "Tier", "level_" + std::to_string(unitIndex(s.unitId) + 1));
#endif
    }
    engine::Node* node = view.strip.tryGet();
    if (!node) return;
    // Ad sizes are scaled to screen pixels and then to canvas units. On a 1440 pixel screen with
    // the default scale of 4, toCanvas is 0.75 and scale is 3, so a 360 by 54 ad becomes 1080 by
    // 162.
    const float toCanvas = CanvasWidth / static_cast<float>(std::max(1, screenWidth()));
    const float scale = deviceScale() * toCanvas;
    node->setSizeDelta({s.size.width * scale, s.size.height * scale});
}

template <class Sim, class Ad>
void BannerAdSimulation::loadFullScreen(const std::string& unitId, const BannerAdRequest& request,
                                        LoadDone<Ad> done) {
    requests.push_back({unitId, request});
    const Answer a = answerFor(unitId);
    if (a.kind == Answer::Kind::Never) return;
    later(a.seconds, [this, unitId, a, done] {
        if (a.kind == Answer::Kind::Fail) {
            done(nullptr, BannerAdError{3, a.message});
            return;
        }
        if (a.kind == Answer::Kind::Neither) {
            done(nullptr, std::nullopt);
            return;
        }
        // The simulation keeps no reference to the ad. After done returns it lives only as long as
        // the receiver holds it, and play's deferred steps do nothing once it is gone.
        auto ad = std::make_shared<Sim>(*this, unitId);
        ad->self = ad;
        done(ad, std::nullopt);
    });
}

void BannerAdSimulation::loadInterstitial(const std::string& unitId, const BannerAdRequest& request,
                                          LoadDone<BannerAdInterstitial> done) {
    calls.push_back("loadInterstitial " + unitId);
    loadFullScreen<SimInterstitial, BannerAdInterstitial>(unitId, request, std::move(done));
}

void BannerAdSimulation::loadRewarded(const std::string& unitId, const BannerAdRequest& request,
                                      LoadDone<BannerAdRewarded> done) {
    calls.push_back("loadRewarded " + unitId);
    loadFullScreen<SimRewarded, BannerAdRewarded>(unitId, request, std::move(done));
}

}  // namespace sdk
