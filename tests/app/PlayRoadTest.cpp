// The main road a new player walks, headless and through the real hit test, with a picture of
// every screen on it at the phone's two common sizes, and of the home screen in a landscape
// window too. The pictures go to $QUORREL_SHOTS, or to "screenshots" beside the test program
// (the build folder); they are looked at, not compared.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "board/model/LevelBoard.h"
#include "board/view/TileRegion.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "foundation/app/GameStart.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/data/DataMng.h"
#include "level/GameCtrl.h"
#include "level/LevelClearUI.h"
#include "tests/app/AppFixture.h"
#include "tests/app/PlayerRoad.h"
#include "ui/BaseUI.h"
#include "ui/UIManager.h"

using apptest::Road;
using engine::testing::Harness;

namespace {

const std::string kPlay = "MainUI/pagesPanel/pageView/content/mainPage/PlayBtn";

Vastrel::UI::UIManager& ui() {
    return *Vastrel::UI::UIManager::Instance();
}
std::string top() {
    return ui().GetTopUIName().value_or("");
}
Quorrel::GameCtrl& ctrl() {
    return Quorrel::GameCtrl::Instance();
}
Quorrel::PlayerData& player() {
    return Quorrel::DataMng::Instance().PlayerData;
}

/// The node's rect in world units.
engine::Rect worldRect(const engine::Node* n) {
    const engine::Rect r = n->rect();
    const engine::Vec2 a = n->localToWorld().apply(r.min()), b = n->localToWorld().apply(r.max());
    return {std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y)};
}
bool overlap(const engine::Node* p, const engine::Node* q) {
    const engine::Rect a = worldRect(p), b = worldRect(q);
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

}  // namespace

TEST(PlayRoad, FreshStartWinLossPauseSettingsAndLivesEachScreenOnTopWhenItShould) {
    Harness h(apptest::offline());
    Road road(h);

    h.engine().start("Main");
    ASSERT_TRUE(h.runUntil([] { return top() == "LoadingUI"; }, 3));
    h.step(20);
    road.shot("01-loading");

    // A fresh record goes straight into level 1 and its tutorial.
    ASSERT_TRUE(h.runUntil([] { return Quorrel::GameStart::IsStarted && ctrl().isGaming; }, 30));
    EXPECT_EQ(ctrl().PlayingLevelId, 1);
    ASSERT_TRUE(h.runUntil([&] { return road.shown("GuideUI", "NoButtonPanel") != nullptr; }, 10))
        << "the tutorial's first page; top is " << top();
    h.step(30);
    road.shot("02-level1-tutorial");

    road.winTappingTheTutorialMask(60);
    ASSERT_TRUE(road.ready("LevelclearUI", 10)) << "top is " << top();
    auto* clear = dynamic_cast<Quorrel::LevelClearUI*>(ui().GetUIByName("LevelclearUI"));
    ASSERT_NE(clear, nullptr);
    ASSERT_TRUE(
        h.runUntil([&] { return clear->getCanClick() && road.shown("LevelclearUI", "ContinueBtn"); }, 10));
    h.step(30);
    road.shot("03-level-clear");
    EXPECT_EQ(player().Level, 2);

    // Home, an hour later: the first run's unlimited lives are over.
    ASSERT_TRUE(road.tapIn("LevelclearUI", {"HomeBtn", "CloseBtn"}));
    ASSERT_TRUE(road.ready("MainUI", 10)) << "top is " << top();
    h.jump(61 * 60);
    h.step(30);
    road.shot("04-home", true);

    ASSERT_TRUE(road.tapIn("MainUI", {"SettingBtn"}));
    ASSERT_TRUE(road.ready("MenuUI"));
    EXPECT_EQ(road.text("MenuUI", "TextTitle"), "Settings");
    road.shot("05-home-menu");
    ASSERT_TRUE(road.tapIn("MenuUI", {"CloseBtn"}));
    ASSERT_TRUE(road.ready("MainUI"));

    // Level 2, with the hint's tutorial.
    ASSERT_TRUE(h.tap(kPlay));
    ASSERT_TRUE(h.runUntil([] { return ctrl().isGaming && ctrl().PlayingLevelId == 2; }, 10));
    ASSERT_TRUE(h.runUntil([] { return top() == "GuideUI" || (top() == "GameUI" && ctrl().canClick); }, 10));
    h.step(30);
    road.shot("06-level2");
    engine::Node* panel = road.shown("GuideUI", "NoButtonPanel");
    engine::Node* hint = road.shown("GameUI", "HintBtn");
    ASSERT_TRUE(panel && hint);
    EXPECT_FALSE(overlap(panel, hint)) << "the tutorial's text hides the button it asks for";
    for (int i = 0; i < 10 && ui().GetUIByName("GuideUI"); ++i) road.followTutorial();
    ASSERT_TRUE(h.runUntil([] { return top() == "GameUI" && ctrl().canClick; }, 5)) << "top is " << top();

    ASSERT_TRUE(road.tapIn("GameUI", {"SettingBtn"}));
    ASSERT_TRUE(road.ready("MenuUI"));
    EXPECT_EQ(road.text("MenuUI", "TextTitle"), "Paused");
    road.shot("07-pause-menu");
    ASSERT_TRUE(road.tapIn("MenuUI", {"CloseBtn"}));
    ASSERT_TRUE(h.runUntil([] { return top() == "GameUI" && ctrl().canClick; }, 5));

    // The next levels, tapped to fill the tray without a triple, until one is lost. The early
    // levels help the player, so some of them are won on the way.
    for (int taps = 0; taps < 400 && !ui().GetUIByName("OutOfSpaceUI"); ++taps) {
        if (ui().GetUIByName("LevelclearUI")) {
            ASSERT_TRUE(road.ready("LevelclearUI", 10));
            auto* won = dynamic_cast<Quorrel::LevelClearUI*>(ui().GetUIByName("LevelclearUI"));
            ASSERT_TRUE(h.runUntil([&] { return won->getCanClick(); }, 10));
            ASSERT_TRUE(road.tapIn("LevelclearUI", {"ContinueBtn"}));
            const int next = player().Level;
            ASSERT_TRUE(h.runUntil([&] { return ctrl().isGaming && ctrl().PlayingLevelId == next; }, 10));
            ASSERT_TRUE(
                h.runUntil([] { return top() == "GuideUI" || (top() == "GameUI" && ctrl().canClick); }, 10));
            h.step(30);
            road.shot("08-level" + std::to_string(next));
        } else if (ui().GetUIByName("GuideUI")) {
            road.followTutorial();
        } else if (!road.tapTile(false)) {
            h.step(10);
        }
    }
    ASSERT_TRUE(road.ready("OutOfSpaceUI", 10)) << "top is " << top();
    h.step(30);
    road.shot("09-out-of-space");
    // The dialog leaves the level's title readable and the full tray in sight.
    engine::Node* dialogShop = road.shown("OutOfSpaceUI", "ShopBtn");
    engine::Node* dialog = road.shown("OutOfSpaceUI", "Panel");
    engine::Node* title = road.shown("GameUI", "LevelText");
    engine::Node* tray = road.shown("GameUI", "TrayBg");
    ASSERT_TRUE(dialogShop && dialog && title && tray);
    EXPECT_FALSE(overlap(dialogShop, title));
    EXPECT_FALSE(overlap(dialog, tray));

    ASSERT_TRUE(road.tapIn("OutOfSpaceUI", {"GiveUpBtn"}));
    int page = 0;
    while (page < 4 && road.ready("LevelFailUI")) {
        h.step(30);
        road.shot("10-fail-page" + std::to_string(++page));
        ASSERT_TRUE(road.tapIn("LevelFailUI", {"cancelBtn", "cancelBtnN"}));
        h.step(30);
        if (!ui().GetUIByName("LevelFailUI")) break;
    }
    EXPECT_GE(page, 1) << "the fail pages came";
    ASSERT_TRUE(road.ready("MainUI", 10)) << "top is " << top();
    EXPECT_FALSE(ctrl().isGaming);

    // With no lives left Play opens the lives screen.
    player().Life = 0;
    player().LostLifeTime = Vastrel::DateTimeUtil::Now();
    player().Save();
    ASSERT_TRUE(h.tap(kPlay));
    ASSERT_TRUE(road.ready("LifeUI")) << "top is " << top();
    EXPECT_FALSE(ctrl().isGaming);
    road.shot("11-lives");
}
