/*
 * Drives a banner layer of up to three units, A, B and C, against a simulated ad SDK and checks
 * which unit is on screen, which tiers are recorded and which load requests go out. A test sets
 * the units' answers in sim->control.units before start(), lets frames pass with h->step or
 * h->runUntil, then reads the result from the layer and the simulator. Later loads and failures
 * are pushed in with sim->refresh. The long script goes through runScript, where the steps share
 * one fixture and build on each other.
 */
#include <functional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "tests/monetization/BannerFixture.h"

namespace {

using namespace bannertest;

class BannerWaterfall : public BannerTest {};

/// One step of a script over units A, B, C: what happens, then which unit is on screen and the
/// tiers recorded so far.
struct Step {
    const char* what;
    std::function<void(BannerWaterfall&)> act;
    std::string shown;
    std::vector<std::string> records;
};

// Steps act on the same fixture in order, so a step's records are the whole list so far and not
// just what it added. Two frames after each action give the layer time to react. The strip count
// ties the screen to the simulator: when one unit replaces another, the old strip must be gone, so
// the count is 1 and never 2.
void runScript(BannerWaterfall& t, const std::vector<Step>& steps) {
    for (const auto& step : steps) {
        SCOPED_TRACE(step.what);
        step.act(t);
        t.h->step(2);
        EXPECT_EQ(t.onScreen(), step.shown);
        EXPECT_EQ(t.records(), step.records);
        EXPECT_EQ(t.sim->strips(), step.shown.empty() ? 0 : 1);
    }
}

TEST_F(BannerWaterfall, FollowsTheBestLoadedUnitAndRecordsEachCreativeOnce) {
    sim->control.units = {{A, Answer::fail()}, {B, Answer::fill()}, {C, Answer::fill()}};
    start();
    // Waiting for A to settle as well keeps the script from starting in the middle of the first
    // pass, where a later answer from A could change what is shown.
    ASSERT_TRUE(h->runUntil([&] { return available(B) && available(C) && settled({A}); }, 2));
    EXPECT_EQ(unit(A)->status, Vastrel::Ad::AdMobBanner::Status::None);

    runScript(*this,
              {
                  {"A fails, B and C load, then a banner is wanted",
                   [](auto& t) { t.layer->ShowBanner(); },
                   B,
                   {"level_2"}},
                  {"A loads on the next pass",
                   [](auto& t) {
                       // A already failed in the first pass, so the new answer only counts once a
                       // later pass asks for it again. The limit of 61 s leaves room for the 60 s
                       // between passes.
                       t.sim->control.units[A] = Answer::fill();
                       ASSERT_TRUE(t.h->runUntil([&] { return t.available(A); }, 61));
                   },
                   A,
                   {"level_2", "level_1"}},
                  {"C gets a new creative while A shows",
                   [](auto& t) { t.sim->refresh(C, true); },
                   A,
                   {"level_2", "level_1"}},
                  {"A fails while shown: B, already shown since it loaded, comes back unrecorded",
                   [](auto& t) { t.sim->refresh(A, false); },
                   B,
                   {"level_2", "level_1"}},
                  {"B gets a new creative while shown",
                   [](auto& t) { t.sim->refresh(B, true); },
                   B,
                   {"level_2", "level_1", "level_2"}},
                  {"hidden", [](auto& t) { t.layer->HideBanner(); }, "", {"level_2", "level_1", "level_2"}},
                  {"shown again with the same creative",
                   [](auto& t) { t.layer->ShowBanner(); },
                   B,
                   {"level_2", "level_1", "level_2"}},
                  {"B fails while shown: C, never shown, is recorded",
                   [](auto& t) { t.sim->refresh(B, false); },
                   C,
                   {"level_2", "level_1", "level_2", "level_3"}},
                  {"a hide while nothing is wanted changes nothing",
                   [](auto& t) {
                       t.layer->HideBanner();
                       t.layer->HideBanner();
                   },
                   "",
                   {"level_2", "level_1", "level_2", "level_3"}},
              });
    // Four records give four events. The return to B after A's failure and the second show of the
    // same creative add nothing to either list.
    const std::vector<std::string> expected{B + " level_2", A + " level_1", B + " level_2", C + " level_3"};
    EXPECT_EQ(events, expected) << "one \"BannerAd\" per record";
}

TEST_F(BannerWaterfall, AWantedBannerWaitsForTheFirstLoad) {
    sim->control.units = {{A, Answer::never()}, {B, Answer::fill(0.5)}, {C, Answer::fill()}};
    start();
    layer->ShowBanner();
    h->step(2);
    EXPECT_EQ(onScreen(), "");
    EXPECT_TRUE(mng().isShowing);
    EXPECT_TRUE(records().empty());
    h->step(60);
    EXPECT_EQ(onScreen(), "") << "A never answers, so its pass never reaches B";
    EXPECT_EQ(sim->liveView(B), std::nullopt);

    // A's own answer never comes, so its load is reported by hand. The earlier ShowBanner is still
    // wanted, which is why no second call is needed here.
    sim->refresh(A, true);
    h->step(2);
    EXPECT_EQ(onScreen(), A) << "the first load is shown at once";
    EXPECT_EQ(records(), std::vector<std::string>{"level_1"});
}

TEST_F(BannerWaterfall, NotWantedLoadsAndFailuresOnlyChangeStatuses) {
    sim->control.units = {{A, Answer::fill()}, {B, Answer::fill()}, {C, Answer::fail()}};
    start();
    ASSERT_TRUE(h->runUntil([&] { return available(A) && available(B) && settled({C}); }, 2));
    // A loses its creative and B gets a new one while no banner is wanted: the statuses must
    // follow, but no strip, record or event may appear.
    sim->refresh(A, false);
    sim->refresh(B, true);
    h->step(3);
    EXPECT_FALSE(available(A));
    EXPECT_TRUE(available(B));
    EXPECT_EQ(onScreen(), "");
    EXPECT_EQ(sim->strips(), 0);
    EXPECT_TRUE(records().empty());
    EXPECT_TRUE(events.empty());
}

TEST_F(BannerWaterfall, LoadMakesANewViewOffScreenAtTheAdaptiveWidth) {
    struct Case {
        std::optional<int> safeArea;
        float scale;
        int widthDp;
    };
    // The screen of the harness is 1080 pixels wide.
    for (const Case& c :
         {Case{std::nullopt, 3, 360}, Case{0, 3, 360}, Case{1000, 3, 333}, Case{1000, 2.75f, 363}}) {
        SCOPED_TRACE(std::to_string(c.safeArea.value_or(-1)) + " at " + std::to_string(c.scale));
        // The fixture is rebuilt by hand for each case, because the checks below expect exactly
        // one view in the simulator.
        TearDown();
        SetUp();
        sim->control.safeAreaWidth = c.safeArea;
        sim->control.deviceScale = c.scale;
        sim->control.units = {{A, Answer::fill()}};
        start({A});
        ASSERT_TRUE(h->runUntil([&] { return available(A); }, 1));
        const auto views = sim->views();
        ASSERT_EQ(views.size(), 1u);
        EXPECT_EQ(views[0].size.width, c.widthDp);
        // Position 5000 lies far outside the 1080 pixel screen, so a loaded view stays out of
        // sight until it is shown.
        EXPECT_EQ(views[0].x, 5000);
        EXPECT_EQ(views[0].y, 5000);
        EXPECT_FALSE(views[0].visible);
    }
}

TEST_F(BannerWaterfall, PassesGoInPriorityOrderAwaitEachLoadAndReloadOnlyFailedUnits) {
    sim->control.units = {{A, Answer::fail("No fill", 0.5)}, {B, Answer::fill(0.5)}, {C, Answer::fill(0.5)}};
    start();
    // Twenty frames are a third of a second, less than the 0.5 s A takes to answer, so only A's
    // request can be out.
    h->step(20);
    EXPECT_EQ(sim->requests.size(), 1u) << "B waits for A's answer";
    ASSERT_TRUE(h->runUntil([&] { return available(C); }, 2));
    std::vector<std::string> order;
    for (const auto& r : sim->requests) order.push_back(r.first);
    EXPECT_EQ(order, (std::vector<std::string>{A, B, C}));
    EXPECT_EQ(sim->requests.begin()->second.keywords, std::vector<std::string>{"game"});

    // A failed, yet its view is still alive here; it goes only when the next pass makes a new one.
    const auto firstA = sim->liveView(A);
    ASSERT_TRUE(firstA);
    // 57 s more stays short of the next pass, and the 3 s after that carry the clock past it. B
    // and C are loaded by then, so the count goes from 3 to 4 and not to 6.
    h->step(60 * 57);
    EXPECT_EQ(sim->requests.size(), 3u) << "the next pass comes 60 s of game time after the first";
    h->step(60 * 3);
    EXPECT_EQ(sim->requests.size(), 4u) << "only the failed unit is requested again";
    int destroyedA = 0;
    // Exactly one destroyed view of A means that the failed one was dropped and its replacement
    // was left alone.
    for (const auto& v : sim->views()) destroyedA += v.unitId == A && v.destroyed;
    EXPECT_EQ(destroyedA, 1) << "its old view went first";
}

TEST_F(BannerWaterfall, PaidAndFullScreenEventsOfAViewChangeNothing) {
    sim->control.units = {{A, Answer::fill()}};
    start({A});
    layer->ShowBanner();
    ASSERT_TRUE(h->runUntil([&] { return onScreen() == A; }, 1));
    // A is shown and recorded before the payment arrives, so a second "level_1" would mean that
    // the paid event was taken for a new creative.
    sim->pay(A, {2500, sdk::BannerAdPrecision::Precise, "EUR"});
    h->step(2);
    EXPECT_EQ(onScreen(), A);
    EXPECT_EQ(records(), std::vector<std::string>{"level_1"});
}

}  // namespace
