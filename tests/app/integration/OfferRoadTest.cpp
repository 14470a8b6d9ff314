/*
 * Plays the one-time offer from a saved record to a finished purchase, with the whole game running
 * offline. The fixture saves the record before the game starts, then closes screens until the
 * offer is on top. The test checks the countdown, buys through the store panel, and follows the
 * coins from the record to the displayed count.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/FlyCashUI.h"
#include "monetization/IAPSDK.h"
#include "tests/app/ShopFixture.h"
#include "ui/UIHelp.h"

using namespace shoptest;

namespace {

// A missing node or text gives a message with the path instead of a crash, so a failed comparison
// shows what was not found.
std::string text(engine::testing::Harness& h, const std::string& path) {
    engine::Node* n = h.find(path);
    auto* t = n ? n->get<engine::Text>() : nullptr;
    return t ? t->text() : "<no text at " + path + ">";
}

/// The whole game from a saved record that never paid, at level 20 with a few coins.
class OfferRoad : public ::testing::Test {
  protected:
    // Both records are saved before h.start(), because the home pass at the start decides from
    // them what to show.
    void SetUp() override {
        player().Level = 20;
        player().Cash = 50;
        player().FirstAccessTime = Vastrel::DateTimeUtil::Now().AddDays(-3);
        player().Save();
        auto& other = Quorrel::DataMng::Instance().OtherData;
        other.UpdateRewardAppVersion = Vastrel::AppConfig::Version;  // no update reward owed
        other.LastDailyBonusTime = Vastrel::DateTimeUtil::Now();     // today's bonus taken
        other.Save();
        h.start();
    }
    /// Closes whatever the home pass shows before the offer, until the offer is on top.
    bool offerOnTop() {
        return h.runUntil(
            [&] {
                const std::string name = top();
                auto* screen = ui().GetUIByName(name);
                // MainUI is left open because the offer comes up over it; other screens are closed
                // only once they take taps, one per step.
                if (name != "OfferUI" && name != "MainUI" && screen && screen->canClick)
                    Quorrel::UIHelp::Close(name);
                return name == "OfferUI" && screen && screen->canClick;
            },
            30);
    }

    // Members are built in this order and destroyed in reverse, so services lives entirely within
    // the life of h.
    engine::testing::Harness h{apptest::offline()};
    apptest::StartServices services;
};

TEST_F(OfferRoad, TheBeginnerOfferOfLevelTwentyIsBoughtThroughTheStorePanelAndEnds) {
    ASSERT_TRUE(offerOnTop());
    auto& offer = Quorrel::LogicMng::Instance().OfferLogic;
    EXPECT_EQ(Quorrel::DataMng::Instance().OtherData.OfferIAPName, "beginner1");
    EXPECT_TRUE(offer.isInOffer());
    // In milliseconds: 24 hours are 86,400,000, so at most ten seconds may have passed since the
    // offer began.
    EXPECT_GT(offer.getLeftTime(), 86'390'000);
    const std::string time = "OfferUI/Panel/TimeBg/ShowTime";
    const std::string before = text(h, time);
    h.step(70);
    EXPECT_NE(text(h, time), before) << "the 24-hour countdown runs";
    EXPECT_EQ(text(h, time).rfind("23:59:", 0), 0u) << text(h, time);
    h.screenshot(h.shot("OfferUI-road.png"));

    ASSERT_TRUE(h.runUntil([] { return Quorrel::IAPSDK::Instance().IsInitialized(); }, 3.0));
    // Read just before buying, so that the thousand coins below can only come from this purchase.
    const int cash = player().Cash;
    ASSERT_TRUE(h.tap("OfferUI/Panel/BuyThisBtn"));
    ASSERT_TRUE(h.runUntil([&] { return h.find("StorePanel/BuyBtn") != nullptr; }, 3.0));
    ASSERT_TRUE(h.tap("StorePanel/BuyBtn"));
    ASSERT_TRUE(h.runUntil([] { return ui().GetUIByName("FlyCashUI") != nullptr; }, 3.0));
    // The record already holds the coins when the flying coins' screen appears; the displayed
    // count catches up later, which the last check covers.
    EXPECT_EQ(player().Cash, cash + 1000);
    EXPECT_FALSE(offer.isInOffer());
    EXPECT_EQ(Quorrel::DataMng::Instance().OtherData.OfferIAPName, "");
    h.step(2);
    engine::Node* badge = h.find("FlyCashUI/WithPlusCashBar/SaleObj");
    ASSERT_NE(badge, nullptr);
    EXPECT_FALSE(badge->activeSelf()) << "no sale badge once the offer ended";
    ASSERT_TRUE(h.runUntil([] { return ui().GetUIByName("OfferUI") == nullptr; }, 5.0));
    EXPECT_EQ(Quorrel::FlyCashUI::CurDisplayCash, player().Cash);
}

}  // namespace
