/*
 * Checks the lives screen and the small lives counter against a wallet set beforehand. Tests fix
 * lives and coins with setWallet, which also restarts the refill clock, then open the screen or
 * build the widget and read its texts. Time is moved with jump followed by one step, because the
 * displays catch up on the next frame. One life returns every 1800 seconds and eight lives are
 * full, and most of the numbers below follow from that.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/support/AdTestSupport.h"
#include "tests/support/ShippedShopTable.h"
#include "tests/ui/HomeFixture.h"
#include "ui/LifeUI.h"
#include "ui/LifeWidget.h"
#include "ui/UIHelp.h"

namespace {

using engine::testing::Harness;

class LifeUITest : public hometest::HomeTest {
  protected:
    Quorrel::LifeUI* open() {
        auto* screen = dynamic_cast<Quorrel::LifeUI*>(Quorrel::UIHelp::Open("LifeUI"));
        EXPECT_TRUE(ready("LifeUI"));
        return screen;
    }
    bool shown(const std::string& path) { return h->find(path)->activeInHierarchy(); }
    bool closes() {
        return h->runUntil([&] { return !isOpen("LifeUI"); }, 2);
    }
};

TEST_F(LifeUITest, NoLifeOffersTheFullRefillForItsPrice) {
    setWallet(0, 200);
    open();
    EXPECT_EQ(text("LifeUI/Panel/titleText"), "No More Lives");
    EXPECT_EQ(text("LifeUI/Panel/noLifeNode/exchangeLifeText"), "+8");
    EXPECT_EQ(text("LifeUI/Panel/coinNode/okBtn/exchangePriceText"), "200");
    EXPECT_EQ(text("LifeUI/Panel/heart/countText"), "0");
    EXPECT_EQ(text("LifeUI/Panel/countDownText").substr(0, 3), "29:");  // the opening took a moment

    ASSERT_TRUE(h->tap("LifeUI/Panel/coinNode/okBtn"));
    EXPECT_EQ(player().Life, 8);
    EXPECT_EQ(player().Cash, 0);
    EXPECT_EQ(events["RefillEnergy"], 1);
    EXPECT_EQ(lastJson["RefillEnergy"]["CostCash"], 200);
    EXPECT_TRUE(closes());
}

TEST_F(LifeUITest, WithALifeOnlyTheVideoIsOffered) {
    setWallet(3, 500);
    open();
    EXPECT_EQ(text("LifeUI/Panel/titleText"), "Get More Lives");
    EXPECT_FALSE(shown("LifeUI/Panel/coinNode"));
    EXPECT_FALSE(shown("LifeUI/Panel/noLifeNode"));
    EXPECT_TRUE(shown("LifeUI/Panel/rvBtn"));
    EXPECT_EQ(text("LifeUI/Panel/heart/countText"), "3");
}

TEST_F(LifeUITest, ShortOfCoinsOpensTheShortShopAndChargesNothing) {
    Quorrel::UseShippedShopTable();
    // One coin below the price of 200, so the purchase must fail without touching coins or lives.
    setWallet(0, 199);
    open();
    ASSERT_TRUE(h->tap("LifeUI/Panel/coinNode/okBtn"));
    EXPECT_EQ(top(), "ShopUI");
    EXPECT_EQ(events["OpenSimpleShopUI"], 1);
    EXPECT_EQ(lastJson["OpenSimpleShopUI"]["From"], 11);
    EXPECT_EQ(player().Cash, 199);
    EXPECT_EQ(player().Life, 0);
    EXPECT_EQ(events["RefillEnergy"], 0);
    ASSERT_TRUE(ready("ShopUI"));
    ASSERT_TRUE(h->tap("ShopUI/TopBar/BackBtn"));
    EXPECT_TRUE(h->runUntil([&] { return top() == "LifeUI"; }, 3.0))
        << "the lives screen stays under the shop";
}

TEST_F(LifeUITest, ALifeComingBackIsCountedNextFrameAndAFillClosesWithItsActionOnce) {
    setWallet(0, 0);
    auto* screen = open();
    int closed = 0;
    screen->closeAction = [&] { ++closed; };

    // Exactly one refill period, so one life returns and the screen stays open.
    h->jump(1800);
    h->step();
    EXPECT_EQ(text("LifeUI/Panel/heart/countText"), "1");
    EXPECT_EQ(top(), "LifeUI");
    EXPECT_EQ(closed, 0);

    // Seven more periods on top of the first give 1 + 7 = 8 lives. That is full, so the close
    // action runs and the screen closes itself.
    h->jump(7 * 1800);  // the rest come back while the app sleeps
    h->step();
    EXPECT_EQ(closed, 1);
    EXPECT_EQ(text("LifeUI/Panel/countDownText"), "FULL");
    EXPECT_TRUE(closes());
    h->step(10);
    EXPECT_EQ(closed, 1);
}

TEST_F(LifeUITest, ReopeningRunsTheRefreshAgain) {
    setWallet(0, 0);
    open();
    ASSERT_TRUE(h->tap("LifeUI/Panel/closeBtn"));
    ASSERT_TRUE(closes());
    // The lives change while the screen is closed, so the second opening must read them afresh.
    // The jump after it shows that the running update has started again too.
    player().addLife(2);
    open();
    EXPECT_EQ(text("LifeUI/Panel/heart/countText"), "2");
    h->jump(1800);
    h->step();
    EXPECT_EQ(text("LifeUI/Panel/heart/countText"), "3");
}

// One row of the video test. Every row starts from two lives, so lives is 3 only where a life was
// earned.
struct VideoCase {
    bool online, ready, earned;
    const char* prompt;  // the dialog's text, or null for none
    int lives;
};

TEST_F(LifeUITest, VideoNeedsNetworkAndAReadyVideoAndGivesOneLifeOnlyWhenWatched) {
    // The network is checked before the video: the first row has a video ready and still gets the
    // connection message. The third row shows the video but skips it, which brings neither a
    // dialog nor a life.
    const VideoCase cases[] = {
        {false, true, true, "Please connect to the internet and try again.", 2},
        {true, false, true, "Oh no! There was a problem with the network. Please try again.", 2},
        {true, true, false, nullptr, 2},
        {true, true, true, nullptr, 3},
    };
    for (const VideoCase& c : cases) {
        setWallet(2, 0);
        h->platform().reach =
            c.online ? engine::Reachability::ViaLocalArea : engine::Reachability::NotReachable;
        const bool earned = c.earned;
        const auto ads = adtest::installAds(earned ? adtest::Outcome::Complete : adtest::Outcome::Skip);
        ads->setRewardedAvailable(c.ready);
        open();
        ASSERT_TRUE(h->tap("LifeUI/Panel/rvBtn"));
        h->step(30);
        EXPECT_EQ(player().getCurrentLife(), c.lives) << (c.prompt ? c.prompt : "video");
        if (c.prompt) {
            EXPECT_EQ(top(), "NoticeUI");
            EXPECT_EQ(text("NoticeUI/Panel/ShowMsg"), c.prompt);
            EXPECT_EQ(text("NoticeUI/Panel/TitleMsg"), c.online ? "NOTICE" : "NETWORK UNAVAILABLE");
            Quorrel::UIHelp::Close("NoticeUI");
            h->step(30);
        }
        // The screen closes itself only when a life was given; otherwise it stays for another try
        // and is closed here, so that the next row starts from a fresh opening.
        EXPECT_EQ(isOpen("LifeUI"), c.lives == 2) << (c.prompt ? c.prompt : "video");
        Quorrel::UIHelp::Close("LifeUI");
        h->step(30);
    }
}

/// A lives counter built in place under a canvas.
class LifeWidgetTest : public hometest::HomeTest {
  protected:
    // Builds the node tree the widget expects, with its children under fixed names. The node stays
    // inactive until the children and the widget are in place, so the widget first becomes active
    // with everything there to be found.
    Quorrel::LifeWidget* build() {
        engine::Node* root = engine::Node::create("Bar");
        root->add<engine::Canvas>();
        engine::Node* w = engine::Node::create("lifeWidget", root);
        w->setActive(false);
        engine::Node::create("icon", w)->add<engine::Image>();
        engine::Node* add = engine::Node::create("addBtn", w);
        add->add<engine::Image>();
        add->add<engine::Button>();
        // The plus picture lies over the button, so it must not take hits itself or it would catch
        // the tap meant for addBtn.
        engine::Node::create("addNode", add)->add<engine::Image>()->raycastTarget = false;
        engine::Node::create("countDownText", w)->add<engine::Text>();
        engine::Node::create("countText", w)->add<engine::Text>();
        auto* widget = w->add<Quorrel::LifeWidget>();
        w->setActive(true);
        return widget;
    }
};

TEST_F(LifeWidgetTest, CountsLivesAndTheRefillAndOpensTheLivesScreenWhenNotFull) {
    setWallet(5, 0);
    auto* widget = build();
    EXPECT_EQ(widget->countText->text(), "5");
    // No frame passes between setWallet and this reading, so the whole 30 minutes are still left.
    EXPECT_EQ(widget->countDownText->text(), "30:00");
    EXPECT_EQ(widget->icon->sprite, "common/life");
    EXPECT_TRUE(widget->addNode->activeSelf());
    ASSERT_TRUE(h->tap("Bar/lifeWidget/addBtn"));
    EXPECT_TRUE(isOpen("LifeUI"));
}

TEST_F(LifeWidgetTest, FullLivesShowFullAndTheAddButtonIsInert) {
    setWallet(8, 0);
    auto* widget = build();
    EXPECT_EQ(widget->countDownText->text(), "FULL");
    EXPECT_FALSE(widget->addNode->activeSelf());
    // The tap does reach the button, so it is the widget that declines to open the screen when
    // lives are full.
    ASSERT_TRUE(h->tap("Bar/lifeWidget/addBtn"));
    EXPECT_FALSE(isOpen("LifeUI"));
}

TEST_F(LifeWidgetTest, UnlimitedWindowShowsItsIconAndCountdownAndHidesTheCount) {
    setWallet(3, 0);
    player().addUnlimitedLifeTime(90);
    auto* widget = build();
    EXPECT_EQ(widget->icon->sprite, "common/unlimitedLife");
    EXPECT_EQ(widget->countDownText->text(), "01:30:00");
    EXPECT_FALSE(widget->countText->node()->activeSelf());
    // 91 minutes is one past the 90-minute window, so the normal icon and count return. The refill
    // clock alone would have brought three lives in that time, 3 + 3 = 6, which is short of eight,
    // so the "FULL" below does not come from it alone.
    h->jump(91 * 60);
    h->step();
    EXPECT_EQ(widget->icon->sprite, "common/life");
    EXPECT_TRUE(widget->countText->node()->activeSelf());
    EXPECT_EQ(widget->countDownText->text(), "FULL");
}

}  // namespace
