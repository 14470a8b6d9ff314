/*
 * Follows the free-coins video from the in-level button through the offer screen, the ad and the
 * done screen. The button is built by hand on a bare canvas, while the screens come from the home
 * scene's UI. A source value passes from screen to screen and decides, among other things, whether
 * the switch for skipping the offer is visible. The reward count and the stored switch live in
 * OtherData, and the coins are paid by the ad rules before the done screen opens.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Toggle.h"
#include "level/GameCtrl.h"
#include "monetization/RewardedVideoDoneUI.h"
#include "monetization/RewardedVideoUI.h"
#include "monetization/RewardedVideoWidget.h"
#include "tests/support/AdTestSupport.h"
#include "tests/ui/HomeFixture.h"
#include "ui/UIHelp.h"

namespace {

using Quorrel::RewardedVideoUIFrom;

/// The free-coins button built in place on a running level of a level-11 player with 100
/// coins, over the local mediation SDK with a video ready whose shows end as `Complete`.
class RewardedVideo : public hometest::HomeTest {
  protected:
    void SetUp() override {
        HomeTest::SetUp();
        ads = adtest::installAds();
        ads->setRewardedAvailable(true);
        player().Level = 11;
        setWallet(5, 100);
        Quorrel::GameCtrl::Instance().isGaming = true;
        h->step();
    }
    // Builds the button on first use and returns the same one afterwards. The RVBtn child with its
    // image and button exists before the widget component is added, so the widget has it from its
    // first frame. The nodes' names matter, because the taps below find them by path.
    Quorrel::RewardedVideoWidget* widget() {
        if (built) return built;
        engine::Node* root = engine::Node::create("Level");
        root->add<engine::Canvas>();
        engine::Node* w = engine::Node::create("rewardedVideoWidget", root);
        w->setSizeDelta({130, 130});
        engine::Node* button = engine::Node::create("RVBtn", w);
        button->setSizeDelta({130, 130});
        button->add<engine::Image>();
        button->add<engine::Button>();
        built = w->add<Quorrel::RewardedVideoWidget>();
        h->step();
        return built;
    }
    // Also builds the widget if it does not exist yet, so asking is never a null access.
    bool visible() { return widget()->node()->activeSelf(); }
    // Writes a picture only when the environment variable names a directory; an ordinary run
    // leaves no files behind.
    void shot(const char* name) {
        if (const char* dir = std::getenv("QUORREL_SCREENSHOTS"))
            h->screenshot(std::string(dir) + "/" + name);
    }
    static Quorrel::OtherData& other() { return Quorrel::DataMng::Instance().OtherData; }

    std::shared_ptr<sdk::MediationSimulation> ads;
    Quorrel::RewardedVideoWidget* built = nullptr;
};

// Two mechanisms work against each other here. begin() decides at the start of a level whether the
// button appears, while the check that repeats during the level can hide it but never bring it
// back. This keeps the button from flickering as the coins change.
TEST_F(RewardedVideo, ButtonShowsFromTheMapsFirstLevelAndOnlyHidesDuringALevel) {
    player().Level = 10;
    setWallet(5, 299);
    widget()->begin();
    EXPECT_FALSE(visible()) << "level 10";
    player().Level = 11;
    widget()->begin();
    EXPECT_TRUE(visible()) << "level 11 with 299 coins";

    // The limit is exclusive: 299 coins still show the button, 300 hide it at the next check,
    // which the 62 frames reach.
    setWallet(5, 300);
    h->step(62);
    EXPECT_FALSE(visible()) << "300 coins, within a second";
    setWallet(5, 100);
    // Two more seconds of checks with few coins, enough to reveal a button that wrongly returns.
    h->step(130);
    EXPECT_FALSE(visible()) << "not back before the next level";
    widget()->begin();
    EXPECT_TRUE(visible());
}

// The switch starts on, so watching from this offer stores that it need not be shown again. That
// stored value sends the second tap straight to the video.
TEST_F(RewardedVideo, FirstTapOffersWithTheSwitchOnThenLaterTapsPlayAtOnce) {
    widget()->begin();
    ASSERT_TRUE(h->tap("Level/rewardedVideoWidget/RVBtn"));
    ASSERT_TRUE(ready("RewardedVideoUI"));
    auto* offer = dynamic_cast<Quorrel::RewardedVideoUI*>(ui().GetUIByName("RewardedVideoUI"));
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(offer->NotShowAgain->node()->activeInHierarchy());
    EXPECT_TRUE(offer->NotShowAgain->isOn());
    EXPECT_EQ(text("RewardedVideoUI/Panel/CashTxt"), "+40");
    shot("RewardedVideoUI.png");
    ASSERT_TRUE(h->tap("RewardedVideoUI/Panel/WatchBtn"));
    ASSERT_TRUE(ready("RewardedVideoDoneUI"));
    // 100 coins plus the 40 announced. The payment is complete here, so claiming on the done
    // screen cannot add it a second time.
    EXPECT_EQ(player().Cash, 140) << "paid by the ad rules before the done screen";
    EXPECT_FALSE(other().IsRVShowMeAgain);
    EXPECT_FALSE(isOpen("RewardedVideoUI"));
    shot("RewardedVideoDoneUI.png");
    ASSERT_TRUE(h->tap("RewardedVideoDoneUI/Panel/BigClaimBtn")) << "no second video is ready";
    ASSERT_TRUE(h->runUntil([&] { return !isOpen("RewardedVideoDoneUI"); }, 5));

    // The widget hid itself while no video was ready during the coin flight; the next level
    // shows it again.
    ads->setRewardedAvailable(true);
    widget()->begin();
    ASSERT_TRUE(h->tap("Level/rewardedVideoWidget/RVBtn"));
    ASSERT_TRUE(ready("RewardedVideoDoneUI"));
    EXPECT_FALSE(isOpen("RewardedVideoUI"));
    EXPECT_EQ(adtest::count(*ads, "showRewardedVideo"), 2);
}

TEST_F(RewardedVideo, AtTheDailyCapTheDoneScreenOffersOnlyTheBigClaim) {
    // The count belongs to the day stored next to it. Stamping the present time makes the 19 count
    // for today; this video is then number 20, which reaches the cap.
    other().VideoRewardTime = Vastrel::DateTimeUtil::Now();
    other().VideoRewardCount = 19;
    auto* offer = dynamic_cast<Quorrel::RewardedVideoUI*>(Quorrel::UIHelp::Open("RewardedVideoUI"));
    offer->SetFrom(RewardedVideoUIFrom::GameButton);
    ASSERT_TRUE(ready("RewardedVideoUI"));
    ASSERT_TRUE(h->tap("RewardedVideoUI/Panel/WatchBtn"));
    ASSERT_TRUE(ready("RewardedVideoDoneUI"));
    EXPECT_EQ(other().VideoRewardCount, 20);
    EXPECT_TRUE(h->find("RewardedVideoDoneUI/Panel/BigClaimBtn")->activeInHierarchy());
    EXPECT_FALSE(h->find("RewardedVideoDoneUI/Panel/ClaimBtn")->activeInHierarchy());
    // Watching another video is not on offer at the cap, so the pair of smaller buttons gives way
    // to the single claim.
    EXPECT_FALSE(h->find("RewardedVideoDoneUI/Panel/ClaimandWatchBtn")->activeInHierarchy());
}

TEST_F(RewardedVideo, ClaimAndWatchWithoutARewardReopensTheOfferFromTheSameSource) {
    auto* done = dynamic_cast<Quorrel::RewardedVideoDoneUI*>(Quorrel::UIHelp::Open("RewardedVideoDoneUI"));
    // The source is set from outside, as the done screen was opened without a video before it. It
    // has to survive the failed ad and arrive in the offer that opens next.
    done->SetFrom(RewardedVideoUIFrom::CloseShop);
    ASSERT_TRUE(ready("RewardedVideoDoneUI"));
    // A skipped ad finishes without a reward, so the wallet stays at 100 and the player is led
    // back to the offer.
    ads->control.outcome = adtest::Outcome::Skip;
    ASSERT_TRUE(h->tap("RewardedVideoDoneUI/Panel/ClaimandWatchBtn"));
    ASSERT_TRUE(h->runUntil([&] { return isOpen("RewardedVideoUI"); }, 5));
    auto* offer = dynamic_cast<Quorrel::RewardedVideoUI*>(ui().GetUIByName("RewardedVideoUI"));
    EXPECT_EQ(offer->from, RewardedVideoUIFrom::CloseShop);
    EXPECT_FALSE(offer->NotShowAgain->node()->activeSelf()) << "the switch belongs to the in-level offer";
    EXPECT_EQ(player().Cash, 100);
}

// The notice opens over the offer and leaves it in place, so the player can try again. The stored
// switch is changed by watching a video, not by the tap on the button, and therefore keeps its
// value.
TEST_F(RewardedVideo, NoVideoReadyPromptsAndTheOfferStays) {
    ads->setRewardedAvailable(false);
    auto* offer = dynamic_cast<Quorrel::RewardedVideoUI*>(Quorrel::UIHelp::Open("RewardedVideoUI"));
    offer->SetFrom(RewardedVideoUIFrom::GameButton);
    ASSERT_TRUE(ready("RewardedVideoUI"));
    ASSERT_TRUE(h->tap("RewardedVideoUI/Panel/WatchBtn"));
    ASSERT_TRUE(ready("NoticeUI"));
    EXPECT_EQ(text("NoticeUI/Panel/ShowMsg"), Quorrel::RewardedVideoUI::NoVideoText);
    EXPECT_TRUE(isOpen("RewardedVideoUI"));
    EXPECT_TRUE(other().IsRVShowMeAgain) << "nothing watched, nothing switched off";
}

}  // namespace
