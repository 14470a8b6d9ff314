/*
 * Plays the daily bonus screen from opening to closing, checking that the gift is granted at the
 * tap on a box and that the panels, the video double and the coin flight only follow it. The
 * set-up replaces the random tables with fixed rows, so amounts are exact. Each test opens the
 * screen through the daily reward logic, taps by node path and waits for the animations, since the
 * reward panel appears only after the box has opened.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "daily/CashRewardAdjustTable.h"
#include "daily/DailyBonusTable.h"
#include "daily/DailyRewardUI.h"
#include "daily/UserTypeTable.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/clock/DateTimeUtil.h"
#include "tests/level/LevelFlowFixture.h"
#include "tests/support/AdTestSupport.h"
#include "ui/UIHelp.h"

namespace {

constexpr const char* kBox = "DailyRewardUI/Panel/ChoosePanel/ChooseBox/Boxes/Slot2/Box";
constexpr const char* kVideo = "DailyRewardUI/Panel/GetRewardPanel/RewardBox/WtachVideoToGet";
constexpr const char* kCollectRV = "DailyRewardUI/Panel/GetRewardPanel/RewardBox/CollectRVBtn";
constexpr const char* kCollect = "DailyRewardUI/Panel/GetRewardPanel/RewardBox/CollectBtn";

/// The daily bonus screen over the game's resources, one coin row of half a unit and a daily
/// bonus ratio of exactly 1.5.
class DailyBonusScreen : public leveltest::LevelFlowTest {
  protected:
    // The replacements come after the base set-up so that they override the tables it leaves in
    // place. They must be there before the screen opens and draws its gift.
    void SetUp() override {
        LevelFlowTest::SetUp();
        // A single row makes the draw certain, whatever its weight.
        auto rows = std::make_unique<Quorrel::DailyBonusTable>("DailyBonus");
        rows->CreatePlainTable(
            "Id\tWeight\tType\tReward\tHintRatioConditionFrom\tHintRatioConditionTo\n7\t1\t0\t0.5\t-"
            "1\t99999\n");
        Quorrel::GameTable::SetTableForTest(std::move(rows));
        auto users = std::make_unique<Quorrel::UserTypeTable>("UserType");
        // Both user types carry the same ratio, so the amount does not depend on which one the
        // player falls into.
        users->CreatePlainTable("Id\tDailyBonusRatio\tChapterBonusRatio\n1\t1.5|1.5\t1|1\n2\t1.5|1.5\t1|1\n");
        Quorrel::GameTable::SetTableForTest(std::move(users));
        // A reward ratio of 1 keeps this adjustment from changing the amount.
        auto adjust = std::make_unique<Quorrel::CashRewardAdjustTable>("CashRewardAdjust");
        adjust->CreatePlainTable("Id\tHintRatio\tRewardRatio\n1\t99999\t1\n");
        Quorrel::GameTable::SetTableForTest(std::move(adjust));
        player().Level = 14;
        player().FirstAccessTime = Vastrel::DateTimeUtil::Now();
        // Starting from 0 lets the tests read the cash as exactly what the bonus paid.
        player().Cash = 0;
    }
    Quorrel::DailyRewardUI* open() {
        Quorrel::LogicMng::Instance().DailyRewardLogic.Show();
        // EXPECT rather than ASSERT, because ASSERT can only be used in functions that return
        // void. If another screen is there, callers see the failure here first.
        EXPECT_TRUE(h->runUntil([] { return top() == "DailyRewardUI"; }, 2));
        h->step(30);
        return dynamic_cast<Quorrel::DailyRewardUI*>(ui().GetUIByName("DailyRewardUI"));
    }
    /// Switched on itself, whether or not its panel shows yet.
    bool shown(const char* path) const {
        auto* n = h->find(path);
        return n && n->activeSelf();
    }
    std::string amount() const {
        return h->find("DailyRewardUI/Panel/GetRewardPanel/RewardBox/RewordNum")->get<engine::Text>()->text();
    }
    static Quorrel::OtherData& other() { return Quorrel::DataMng::Instance().OtherData; }
    /// The texts a player can see on the screen right now.
    std::vector<std::string> visibleTexts() const {
        std::vector<std::string> out;
        // A std::function because the walk calls itself, which a plain lambda held in auto cannot
        // do by name.
        std::function<void(const engine::Node&)> walk = [&](const engine::Node& n) {
            // An inactive node hides its whole subtree, so the walk stops here and texts of hidden
            // panels are left out.
            if (!n.activeInHierarchy()) return;
            if (auto* text = n.get<engine::Text>(); text && !text->text().empty())
                out.push_back(text->text());
            for (const auto& child : n.children()) walk(*child);
        };
        walk(*h->find("DailyRewardUI"));
        return out;
    }
    bool seesText(const std::string& part) const {
        const auto texts = visibleTexts();
        // Matches part of a text, so a test can name just the words it cares about.
        return std::any_of(texts.begin(), texts.end(),
                           [&](const std::string& t) { return t.find(part) != std::string::npos; });
    }
};

TEST_F(DailyBonusScreen, ATapGrantsAtOnceAndTheRewardPanelFollowsTheOpening) {
    auto* screen = open();
    ASSERT_NE(screen, nullptr);
    ASSERT_EQ(screen->GiftBtn.size(), 3u);
    h->screenshot(h->shot("DailyRewardUI-choose.png"));
    ASSERT_TRUE(Quorrel::LogicMng::Instance().DailyRewardLogic.IsNeedToShow());
    ASSERT_TRUE(h->tap(kBox));
    // Half a unit times the ratio of 1.5 is 0.75 of a unit, held as 75 in cash. It is paid before
    // the opening animation runs.
    EXPECT_EQ(player().Cash, 75) << "granted at the tap";
    EXPECT_FALSE(Quorrel::LogicMng::Instance().DailyRewardLogic.IsNeedToShow()) << "stamped at the tap";
    h->step(60);  // one second: the box is still opening
    EXPECT_FALSE(shown("DailyRewardUI/Panel/GetRewardPanel"));
    // Together with the second already waited, the panel must come between 1 and 2.5 seconds after
    // the tap.
    ASSERT_TRUE(h->runUntil([&] { return shown("DailyRewardUI/Panel/GetRewardPanel"); }, 1.5));
    EXPECT_EQ(amount(), "+75");
    h->step(40);
    h->screenshot(h->shot("DailyRewardUI-reward.png"));
}

// The box to pick is still due today: only once it is taken is the next gift tomorrow's.
TEST_F(DailyBonusScreen, ComeBackTomorrowOnlyAfterTheGiftIsTaken) {
    open();
    EXPECT_TRUE(seesText("Pick a gift box!"));
    EXPECT_FALSE(seesText("tomorrow")) << "before a pick the gift of today is still to take";
    ASSERT_TRUE(h->tap(kBox));
    ASSERT_TRUE(h->runUntil([&] { return shown("DailyRewardUI/Panel/GetRewardPanel"); }, 3));
    h->step(30);
    EXPECT_FALSE(seesText("Pick a gift box!"));
    EXPECT_TRUE(seesText("Come back tomorrow")) << "today's gift is taken";
}

// Opening the screen must not use up the day; only the tap on a box does.
TEST_F(DailyBonusScreen, ClosingBeforeAPickKeepsTheBonusDue) {
    open();
    ASSERT_TRUE(h->tap("DailyRewardUI/Panel/ChoosePanel/BtClose"));
    ASSERT_TRUE(h->runUntil([] { return !isOpen("DailyRewardUI"); }, 2));
    EXPECT_EQ(player().Cash, 0);
    EXPECT_TRUE(Quorrel::LogicMng::Instance().DailyRewardLogic.IsNeedToShow());
}

TEST_F(DailyBonusScreen, TheVideoDoublePaysTheSameAgainAndFliesTheWhole) {
    auto ads = adtest::installAds();
    // Set before the screen opens, because the video button is checked straight after.
    ads->setRewardedAvailable(true);
    open();
    ASSERT_TRUE(shown(kVideo)) << "a player who never paid and watches few videos";
    EXPECT_FALSE(shown(kCollect));
    ASSERT_TRUE(h->tap(kBox));
    ASSERT_TRUE(h->runUntil([&] { return shown("DailyRewardUI/Panel/GetRewardPanel"); }, 3));
    h->step(30);
    ASSERT_TRUE(h->tap(kVideo));
    // The first 75 came with the tap, and the video pays the same 75 again for 150.
    ASSERT_TRUE(h->runUntil([&] { return player().Cash == 150; }, 10)) << player().Cash;
    EXPECT_EQ(amount(), "+75") << "the single amount first";
    // The money is already whole here; only the label catches up, from +75 to +150.
    ASSERT_TRUE(h->runUntil([&] { return amount() == "+150"; }, 3));
    EXPECT_FALSE(shown(kVideo)) << "once per opening";
    h->step(30);
    h->screenshot(h->shot("DailyRewardUI-double.png"));
    // Collecting starts the coin flight and closes the screen. The cash must stay at 150, or the
    // flight would have paid a second time.
    ASSERT_TRUE(h->tap(kCollectRV));
    ASSERT_TRUE(h->runUntil([] { return !isOpen("DailyRewardUI"); }, 5));
    EXPECT_EQ(player().Cash, 150) << "the fly shows the coins, it grants none";
    EXPECT_EQ(other().LastDailyBonusTime.Date(), Vastrel::DateTimeUtil::Now().Date());
}

TEST_F(DailyBonusScreen, AClosedBonusLeadsToTheTurnOnPromptWhenItIsDue) {
    // These three settings make the prompt due: notifications registered, switched off in the
    // settings, and the last tip three days ago.
    other().IsRegisterNotification = true;
    Quorrel::DataMng::Instance().SettingData.SetNotification(false);
    other().TurnNotificationTipTime = Vastrel::DateTimeUtil::Now().AddHours(-72);
    open();
    ASSERT_TRUE(h->tap(kBox));
    ASSERT_TRUE(h->runUntil([&] { return shown("DailyRewardUI/Panel/GetRewardPanel"); }, 3));
    h->step(30);
    // No video was watched here; the same button also collects the single amount.
    ASSERT_TRUE(h->tap(kCollectRV));
    ASSERT_TRUE(h->runUntil([] { return isOpen("NotificationTurnOnUI"); }, 5));
    h->step(30);
    h->screenshot(h->shot("NotificationTurnOnUI.png"));
    EXPECT_FALSE(isOpen("DailyRewardUI"));
}

}  // namespace

// A take-out gift shows the tool's own picture and name, not a bare count under a gift box.
TEST_F(DailyBonusScreen, AToolGiftShowsItsOwnPictureAndName) {
    // Replaces the coin row from the set-up with a type 2 gift of one, before the screen opens and
    // draws from the table.
    auto rows = std::make_unique<Quorrel::DailyBonusTable>("DailyBonus");
    rows->CreatePlainTable(
        "Id\tWeight\tType\tReward\tHintRatioConditionFrom\tHintRatioConditionTo\n8\t1\t2\t1\t-1\t99999\n");
    Quorrel::GameTable::SetTableForTest(std::move(rows));
    ASSERT_NE(open(), nullptr);
    // Counted first, so the check holds whatever number of the tool the player starts with.
    const int before = player().getItemNum(Quorrel::ItemType::Grid);
    ASSERT_TRUE(h->tap(kBox));
    ASSERT_TRUE(h->runUntil([&] { return shown("DailyRewardUI/Panel/GetRewardPanel"); }, 3));
    EXPECT_EQ(amount(), "+1 Take out");
    EXPECT_EQ(
        h->find("DailyRewardUI/Panel/GetRewardPanel/RewardBox/RewordIcon")->get<engine::Image>()->sprite,
        "common/item_grid");
    EXPECT_EQ(player().getItemNum(Quorrel::ItemType::Grid), before + 1);
    h->step(40);
    h->screenshot("/tmp/quorrel-shots/DailyRewardUI-take-out.png");
}
