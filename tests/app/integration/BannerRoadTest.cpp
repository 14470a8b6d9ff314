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

namespace {

using Answer = sdk::BannerAdSimulation::Answer;

TEST(BannerWaterfallRoad, HomeShowsTheSecondUnitUntilTheFirstFills) {
    engine::testing::Harness h(apptest::offline());
    auto banners = sdk::BannerAdSimulation::install();
    std::vector<std::string> units;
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
    auto shown = [&](const std::string& unit) {
        const auto view = banners->liveView(unit);
        return view && view->visible && view->bottom && banners->strips() == 1;
    };

    apptest::startReturning(h, 30, 5, 100, {5, 3, 3, 3, 3});
    ASSERT_TRUE(h.runUntil([&] { return shown(units[1]); }, 10)) << "the second unit's strip";
    EXPECT_EQ(heard, std::vector<std::string>{units[1] + " level_2"});
    if (const char* dir = std::getenv("QUORREL_SCREENSHOTS"))
        h.screenshot(std::string(dir) + "/BannerRoadHome.png");

    banners->control.units[units[0]] = Answer::fill(0.3);
    ASSERT_TRUE(h.runUntil([&] { return shown(units[0]); }, 65)) << "the first unit fills on the next pass";
    EXPECT_FALSE(banners->liveView(units[1])->visible);
    EXPECT_EQ(heard, (std::vector<std::string>{units[1] + " level_2", units[0] + " level_1"}));
}

}  // namespace
