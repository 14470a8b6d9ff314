// A returning player past the banner level comes home while the first banner unit fails and
// the second fills: the second unit's strip shows, until the first fills on the next pass.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "foundation/analytics/TrackEventMng.h"
#include "sdk/ads/BannerAdSimulation.h"
#include "tests/app/AppFixture.h"
#include "tests/app/LevelPlay.h"
#include "ui/UIManager.h"

namespace {

using Answer = sdk::BannerAdSimulation::Answer;

const std::string kShuffleBtn = "GameUI/ButtonContainer/ShuffleSlot/Shuffle/ShuffleBtn";

TEST(BannerWaterfallRoad, HomeShowsTheSecondUnitUntilTheFirstFills) {
    engine::testing::Harness h(apptest::offline());
    auto banners = sdk::BannerAdSimulation::install();
    std::vector<std::string> units;
    // The order of the settings is the order of preference: units[0] is tried first, units[1]
    // stands in for it.
    for (const auto& id : engine::Settings::get("ads.banner.unitIds.GP")) units.push_back(id);
    ASSERT_EQ(units.size(), 5u);
    banners->control.units = {{units[0], Answer::fail("No fill", 0.3)}, {units[1], Answer::fill(0.3)}};

    std::vector<std::string> heard;
    Vastrel::Track::TrackEventMng::Instance().AddEventListener(
        "BannerAd", Vastrel::Track::TrackListener::keyed(&heard, "banner-road", [&](auto& e) {
            const auto json = e.ToJson();
            heard.push_back(json["AdUnitId"].template get<std::string>() + " " +
                            json["LevelName"].template get<std::string>());
        }));
    // The strip lets taps through, so a button under it would still take a test's tap.
    auto clearOfStrip = [&](const std::string& path) {
        const engine::Node* strip = h.find(std::string("SystemPanels/") + sdk::BannerAdSimulation::StripName);
        const engine::Node* node = h.find(path);
        ASSERT_TRUE(strip && node) << path;
        // Screen y runs downwards on a height of 1920, so the button's lower edge must lie above
        // the strip's upper one. With a strip 150 high the limit is 1770: a button 120 high
        // centred at 1700 ends at 1760 and passes, one centred at 1720 ends at 1780 and fails.
        EXPECT_LT(h.screenCenter(node).y + node->size().y / 2, 1920 - strip->size().y) << path;
    };
    // Exactly one strip may be up, so a unit that shows while another's strip is still there does
    // not count.
    auto shown = [&](const std::string& unit) {
        const auto view = banners->liveView(unit);
        return view && view->visible && view->bottom && banners->strips() == 1;
    };

    apptest::comeHome(h, 30, 5, 100, {5, 3, 3, 3, 3});
    ASSERT_TRUE(h.runUntil([&] { return shown(units[1]); }, 10)) << "the second unit's strip";
    // The level in the event is the unit's place in the list, not the player's level, which is 30:
    // units[1] reports level_2. The first unit's failure adds no entry.
    EXPECT_EQ(heard, std::vector<std::string>{units[1] + " level_2"});
    EXPECT_EQ(Vastrel::UI::UIManager::Instance()->GetTopUIName().value_or(""), "MainUI");
    const char* shots = std::getenv("QUORREL_SCREENSHOTS");
    if (shots) h.screenshot(std::string(shots) + "/BannerRoadHome.png");
    for (const char* tab : {"MainUI/toggleGroup/tab0", "MainUI/toggleGroup/tab1", "MainUI/toggleGroup/tab2"})
        clearOfStrip(tab);

    // Changing the answer does not touch the strip that is up; it counts when the first unit is
    // asked again, so the wait must outlast the pause between two passes.
    banners->control.units[units[0]] = Answer::fill(0.3);
    ASSERT_TRUE(h.runUntil([&] { return shown(units[0]); }, 65)) << "the first unit fills on the next pass";
    // The second unit's view is still alive here, only hidden; the check reads it through the
    // pointer.
    EXPECT_FALSE(banners->liveView(units[1])->visible);
    EXPECT_EQ(heard, (std::vector<std::string>{units[1] + " level_2", units[0] + " level_1"}));

    // The strip stays through the level.
    ASSERT_TRUE(h.tap("MainUI/pagesPanel/pageView/content/mainPage/PlayBtn"));
    auto& ctrl = Quorrel::GameCtrl::Instance();
    ASSERT_TRUE(h.runUntil([&] { return ctrl.isGaming && ctrl.canClick; }, 20));
    h.step(10);
    EXPECT_TRUE(shown(units[0]));
    // The game screen has its own buttons at the bottom, so the clearance is measured again here.
    for (const auto& button : {apptest::kHintBtn, apptest::kMagnetBtn, kShuffleBtn}) clearOfStrip(button);
    if (shots) h.screenshot(std::string(shots) + "/BannerRoadGame.png");
}

}  // namespace
