#include <gtest/gtest.h>

#include "level/GameCtrl.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/Log.h"
#include "engine/core/Task.h"
#include "engine/net/FakeHttp.h"
#include "engine/scene/Node.h"
#include "engine/testing/ImageCompare.h"
#include "engine/ui/Button.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "events/CollectRewardBarWidget.h"
#include "events/RewardIconItem.h"
#include "foundation/analytics/CrossPromotionTrackEvents.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/clock/DateTime.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "sdk/tracking/TrackingPrompt.h"
#include "tests/support/DailyBonusDue.h"
#include "tests/ui/HomeFixture.h"
#include "ui/LifeWidget.h"
#include "ui/MainPage.h"
#include "ui/MainUI.h"
#include "ui/PageView.h"
#include "ui/PagesPanelView.h"
#include "ui/UIHelp.h"
#include "ui/UIOpenEventParams.h"
#include "ui/UIToggleGroup.h"

namespace {

using engine::testing::Harness;
using Quorrel::MainUI;

const std::string kPlay = "MainUI/pagesPanel/pageView/content/mainPage/PlayBtn";

class MainUITest : public hometest::HomeTest {
  protected:
    MainUI* open(int param = 0) {
        auto params = std::make_shared<Quorrel::UIOpenEventParams>("MainUI");
        params->Param = param;
        auto* home = dynamic_cast<MainUI*>(Quorrel::UIHelp::Open(params));
        EXPECT_TRUE(ready("MainUI"));
        return home;
    }
    void closeHome() {
        Quorrel::UIHelp::Close("MainUI");
        h->step(30);
    }
    bool tabSelected(int tab) {
        return h->find("MainUI/toggleGroup/tab" + std::to_string(tab) + "/btn/selectedNode")->activeSelf();
    }
    int pagerPage(MainUI* home) { return home->pagesPanel->pageView->currentPageIndex; }
};

TEST_F(MainUITest, RoadFromNoLivesThroughTheRefillIntoALevel) {
    loadTables();
    setWallet(0, 200);
    player().FirstAccessTime = Vastrel::DateTimeUtil::Now();
    player().Save();
    MainUI* home = open();
    EXPECT_EQ(top(), "MainUI");
    EXPECT_EQ(home->currentIndex, 1);
    EXPECT_TRUE(tabSelected(1));

    ASSERT_TRUE(h->tap(kPlay));
    h->step();
    EXPECT_EQ(top(), "LifeUI");
    ASSERT_TRUE(ready("LifeUI"));
    EXPECT_EQ(text("LifeUI/Panel/titleText"), "No More Lives");
    EXPECT_EQ(text("LifeUI/Panel/noLifeNode/exchangeLifeText"), "+8");
    EXPECT_EQ(text("LifeUI/Panel/coinNode/okBtn/exchangePriceText"), "200");

    ASSERT_TRUE(h->tap("LifeUI/Panel/coinNode/okBtn"));
    EXPECT_EQ(player().Life, 8);
    EXPECT_EQ(player().Cash, 0);
    EXPECT_EQ(lastJson["RefillEnergy"]["CostCash"], 200);
    ASSERT_TRUE(h->runUntil([&] { return !isOpen("LifeUI"); }, 2));
    ASSERT_TRUE(ready("MainUI"));
    EXPECT_EQ(text("MainUI/topBar/lifeWidget/icon/countText"), "8");

    ASSERT_TRUE(h->tap(kPlay));
    h->step(2);
    engine::Node* hit = h->hitTest(kPlay);  // the closing screen's blocker takes a second tap
    EXPECT_TRUE(hit == nullptr || hit->name() == "Musk") << hit->path();
    ASSERT_TRUE(h->runUntil([&] { return top() == "GameUI"; }, 2));
    EXPECT_FALSE(isOpen("MainUI"));
    EXPECT_NE(player().GameLoseLifeTime, Vastrel::DateTime::MaxValue());
    EXPECT_EQ(home->currentIndex, 1);
}

TEST_F(MainUITest, TheHomePassOpensADuePopUpOverTheStillOpeningHome) {
    setWallet(5, 0);
    testsupport::setDailyBonusDue(true);
    auto* home = Quorrel::UIHelp::Open("MainUI");
    ASSERT_NE(home, nullptr);
    EXPECT_EQ(top(), "DailyRewardUI") << "the pass starts inside the home screen's opening";
    EXPECT_FALSE(home->canClick) << "the home screen's open animation has not run yet";
    const auto& queue = Quorrel::LogicMng::Instance().CheckPopupLogic;
    h->step(30);
    EXPECT_FALSE(queue.isFinished);
    Quorrel::UIHelp::Close("DailyRewardUI");
    EXPECT_TRUE(h->runUntil([&] { return queue.isFinished; }, 2));
    EXPECT_TRUE(ready("MainUI"));
    EXPECT_EQ(top(), "MainUI");
}

TEST_F(MainUITest, OpeningsChooseTheirPageAndHighlightItsTab) {
    MainUI* home = open();
    EXPECT_EQ(home->currentIndex, 1);
    EXPECT_EQ(pagerPage(home), 1);
    closeHome();

    open(3);  // the daily windows open the home screen on the daily page
    EXPECT_EQ(home->currentIndex, 2);
    EXPECT_EQ(pagerPage(home), 2);
    EXPECT_TRUE(tabSelected(2));
    EXPECT_FALSE(tabSelected(1));
    closeHome();

    open(0);  // keeps the page last shown
    EXPECT_EQ(home->currentIndex, 2);
    EXPECT_TRUE(tabSelected(2));

    Quorrel::GameCtrl::Instance().PlayingType =
        Quorrel::PuzzleType::Regular;  // a regular start from the daily page
    home->enterGame();
    closeHome();
    open(0);
    EXPECT_EQ(home->currentIndex, 1);
    EXPECT_TRUE(tabSelected(1));

    Quorrel::GameCtrl::Instance().PlayingType = Quorrel::PuzzleType::DC;  // a daily start
    home->enterGame();
    closeHome();
    open(0);
    EXPECT_EQ(home->currentIndex, 2);
    EXPECT_TRUE(tabSelected(2));
}

TEST_F(MainUITest, PlayWaitsForASlowCollectBarThenPassesADueTrackingReward) {
    loadTables();
    setWallet(5, 0);
    // Accepted before and granted by the system since.
    auto device = sdk::TrackingPromptRecorder::install();
    device->needed = true;
    device->status = sdk::TrackingPrompt::Authorized;
    auto& player = Quorrel::DataMng::Instance().PlayerData;
    player.Level = 15;
    player.HasSetTracking = true;
    player.HasPopTracking = true;
    player.PopAllowTrackingTime = Vastrel::DateTimeUtil::Now();  // the pre-prompt is not due again
    testsupport::setDailyBonusDue(false);
    auto* home = dynamic_cast<MainUI*>(Quorrel::UIHelp::Open("MainUI"));
    home->mainPage->activityBar->isAnimFinished = false;  // the bar is still animating
    ASSERT_TRUE(ready("MainUI"));
    EXPECT_TRUE(home->node()->findDeep("trackingWidget")->activeSelf());

    ASSERT_TRUE(h->tap(kPlay));
    h->step(5);
    EXPECT_EQ(top(), "MainUI");
    ASSERT_TRUE(h->tap("MainUI/toggleGroup/tab2/btn"));  // tabs and pager are held as well
    EXPECT_EQ(home->currentIndex, 1);

    home->mainPage->activityBar->isAnimFinished = true;
    ASSERT_TRUE(h->runUntil([&] { return top() == "TrackRewardUI"; }, 2));
    h->step(30);
    ASSERT_TRUE(h->tap("TrackRewardUI/Panel/okBtn"));
    ASSERT_TRUE(h->runUntil([&] { return top() == "MainUI"; }, 5));
    EXPECT_TRUE(player.HasGotTrackingReward);
    engine::Node* widget = home->node()->findDeep("trackingWidget");
    EXPECT_TRUE(h->runUntil([&] { return !widget->activeSelf(); }, 5)) << "nothing left to offer";
    h->step(5);
    ASSERT_TRUE(h->tap(kPlay));
    EXPECT_TRUE(h->runUntil([&] { return top() == "GameUI"; }, 2));
}

TEST_F(MainUITest, ThreeOpeningsAndOneTapStartOneLevel) {
    setWallet(5, 0);
    open();
    closeHome();
    open();
    closeHome();
    MainUI* home = open();
    // The page hands over to the home screen once per level it starts.
    int starts = 0;
    home->mainPage->enterGameAction = [&starts, then = home->mainPage->enterGameAction] {
        ++starts;
        if (then) then();
    };
    ASSERT_TRUE(h->tap(kPlay));
    h->step(30);
    EXPECT_EQ(starts, 1);
}

TEST_F(MainUITest, TabsAndSwipesMoveThePagesAndTheirHighlight) {
    setWallet(5, 0);
    MainUI* home = open();
    ASSERT_TRUE(h->tap("MainUI/toggleGroup/tab2/btn"));
    EXPECT_EQ(home->currentIndex, 2);  // the pager reports at once, then scrolls
    EXPECT_TRUE(tabSelected(2));
    h->step(20);
    EXPECT_FLOAT_EQ(home->pagesPanel->pageView->scrollRect->horizontalNormalizedPosition(), 1);
    ASSERT_TRUE(h->tap("MainUI/toggleGroup/tab2/btn"));  // the selected tab does nothing
    EXPECT_EQ(home->currentIndex, 2);

    ASSERT_TRUE(h->drag("MainUI/pagesPanel/pageView", 1080 * 0.6f, 0, 1.0));  // back to the main page
    h->step(20);
    EXPECT_EQ(home->currentIndex, 1);
    EXPECT_TRUE(tabSelected(1));
}

TEST_F(MainUITest, CrossPromotionListenerOnlyFromItsLevelAndUntilThePageLeaves) {
    setWallet(5, 0);
    const int blockLevel = Quorrel::GameConfig::CrossPromotion::MainBlockStartLevel();
    auto listeners = [] {
        const auto counts = Vastrel::Track::TrackEventMng::Instance().ListenerCounts();
        const auto it = counts.find(Vastrel::CrossPromotionUpdateServerInfoFinishedTrackEvent().Type());
        return it == counts.end() ? size_t{0} : it->second;
    };
    player().Level = blockLevel - 1;
    MainUI* home = open();
    h->step(5);
    EXPECT_EQ(listeners(), 0u);  // below the block's level
    EXPECT_FALSE(home->mainPage->isRegisterCrossPromotionUpdateServerInfoFinished);
    closeHome();

    player().Level = blockLevel;
    open();
    h->step(5);
    EXPECT_EQ(listeners(), 1u);  // the promotion server has not answered
    EXPECT_TRUE(home->mainPage->isRegisterCrossPromotionUpdateServerInfoFinished);
    Vastrel::CrossPromotionUpdateServerInfoFinishedTrackEvent().Trigger();
    EXPECT_EQ(listeners(), 1u);  // a retry per arrival, still unanswered: registered once
    closeHome();
    EXPECT_FALSE(home->mainPage->isRegisterCrossPromotionUpdateServerInfoFinished);
    EXPECT_EQ(listeners(), 0u);
}

TEST_F(MainUITest, DoubleScoreNodeOnlyWhileTheBoostRuns) {
    MainUI* home = open();
    EXPECT_FALSE(home->mainPage->doubleNode->activeSelf());
    Quorrel::DataMng::Instance().OtherData.addDoubleScore(1);
    h->step();
    EXPECT_TRUE(home->mainPage->doubleNode->activeSelf());
    EXPECT_EQ(text("MainUI/pagesPanel/pageView/content/mainPage/doubleNode/doubleTimeText").substr(0, 3),
              "00:");
    h->jump(61);
    h->step();
    EXPECT_FALSE(home->mainPage->doubleNode->activeSelf());
}

// The shop button works during the main page's set-up, while the tab bar refuses taps: the
// highlighted tab still names the page the pager moved to.
TEST_F(MainUITest, ShopButtonDuringTheMainPagesSetUpHighlightsTheShopTab) {
    setWallet(5, 0);
    auto* home = dynamic_cast<MainUI*>(Quorrel::UIHelp::Open("MainUI"));
    home->mainPage->activityBar->isAnimFinished = false;  // the set-up waits for the bar
    ASSERT_TRUE(ready("MainUI"));
    ASSERT_FALSE(home->toggleGroup->isEnabled);
    ASSERT_TRUE(h->tap("MainUI/topBar/ShopBtn"));
    h->step(20);
    EXPECT_EQ(home->currentIndex, 0);
    EXPECT_EQ(pagerPage(home), 0);
    EXPECT_TRUE(tabSelected(0));
    EXPECT_FALSE(tabSelected(1));
}

// Each opening asks the event coordinator for the live-event windows it lacks; the request runs
// on by itself and is answered on a later frame.
TEST_F(MainUITest, EachOpeningAsksForTheEventWindowsNotYetReceived) {
    auto http = std::make_shared<engine::FakeHttp>();  // refuses every request
    Vastrel::Util::SetHttpTransport(http);
    Quorrel::DataMng::Instance().PlayerData.Level = 41;
    open();
    closeHome();
    h->step(5);
    const size_t asked = http->requests().size();
    Quorrel::UIHelp::Open("MainUI");
    h->step(5);
    // The collect event's windows and, from level 36 on, the Zir Oder schedule.
    ASSERT_EQ(http->requests().size(), asked + 2);
    EXPECT_NE(http->requests()[asked].url.find("DozodaZudoActivity/getBothActivitiesInfo"),
              std::string::npos);
    EXPECT_NE(http->requests()[asked + 1].url.find("VadEridActivity/getBothActivitiesInfo"),
              std::string::npos);
    Vastrel::Util::SetHttpTransport(nullptr);
}

/// Whether anything under `n` (itself included) would put colour on the screen.
bool drawsSomething(const engine::Node* n) {
    if (!n->activeInHierarchy()) return false;
    if (const auto* g = n->get<engine::Graphic>(); g && g->enabled() && g->color.a > 0) return true;
    for (const auto& child : n->children())
        if (drawsSomething(child.get())) return true;
    return false;
}

// The add button of the lives counter is only its hit area: its "+" is the add picture, which
// goes at full lives.
TEST_F(MainUITest, LivesCounterDrawsItsPlusOnlyWhileLivesAreMissing) {
    for (const auto& [lives, plus] : {std::pair{8, false}, std::pair{5, true}}) {
        SCOPED_TRACE(lives);
        setWallet(lives, 0);
        MainUI* home = open();
        h->step();
        EXPECT_EQ(drawsSomething(home->lifeWidget->addBtn->node()), plus);
        closeHome();
    }
}

// A window wider than the screen's 9:16 leaves room beside the pager: the neighbour pages are
// cut at the pager's edges, never drawn into that room.
TEST_F(MainUITest, AWideWindowShowsNoNeighbourPage) {
    setWallet(5, 0);
    h->platform().info.screenWidth = 1200;
    h->platform().info.screenHeight = 800;
    MainUI* home = open();
    h->step(10);
    const auto shown = h->platform().captureScreen();
    ASSERT_TRUE(shown) << "no renderer on this build";
    for (int page : {0, 2}) home->pagesPanel->pageList[page]->setActive(false);
    const auto alone = h->platform().captureScreen();
    ASSERT_TRUE(alone);
    EXPECT_EQ(engine::testing::changedShare(*shown, *alone), 0.0);
}

/// The relative luminance of an sRGB colour, 0 black to 1 white.
double luminance(double r, double g, double b) {
    auto lin = [](double c) { return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4); };
    return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
}

// The player's level is the home screen's headline: its letters stand out from the background
// behind them at least as far as readable body text must (a contrast ratio of 4.5).
TEST_F(MainUITest, LevelTitleStandsOutFromTheBackgroundBehindIt) {
    engine::Node* title = open()->mainPage->levelText->node();
    title->setActive(false);
    const auto behind = h->platform().captureScreen();
    ASSERT_TRUE(behind) << "no renderer on this build";
    const engine::Vec2 c = h->screenCenter(title);
    double r = 0, g = 0, b = 0;
    int n = 0;
    for (int dy = -20; dy <= 20; ++dy)
        for (int dx = -150; dx <= 150; ++dx, ++n) {
            const size_t i = (size_t(c.y + dy) * behind->width + size_t(c.x + dx)) * 4;
            r += behind->rgba[i] / 255.0;
            g += behind->rgba[i + 1] / 255.0;
            b += behind->rgba[i + 2] / 255.0;
        }
    const engine::Color ink = title->get<engine::Text>()->color;
    const double lb = luminance(r / n, g / n, b / n), lt = luminance(ink.r, ink.g, ink.b);
    EXPECT_GE((std::max(lb, lt) + 0.05) / (std::min(lb, lt) + 0.05), 4.5);
}

TEST_F(MainUITest, CurvedFlightBendsThroughItsMiddlePoint) {
    EXPECT_EQ(MainUI::flyMiddlePoint({0, 0, 0}, {30, 60, 5}, false), (MainUI::Vec3{20, 20, 5}));
    EXPECT_EQ(MainUI::flyMiddlePoint({0, 0, 0}, {30, 60, 5}, true), (MainUI::Vec3{10, 40, 5}));
    MainUI* home = open();
    engine::Node* item = home->reward->node();
    item->setActive(true);
    home->flyItemFromTo(item, {0, 0, 0}, {300, 600, 5}, 0.5f, 0.45f, false);
    h->step(30);
    EXPECT_FLOAT_EQ(item->localPosition().x, 300);
    EXPECT_FLOAT_EQ(item->localPosition().y, 600);
    EXPECT_FLOAT_EQ(item->localScale().x, 0.5f);
}

}  // namespace
