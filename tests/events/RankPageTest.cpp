// The league window's page against a game server stand-in: fetching, the offline and error
// views, the claim, the climb and the page's bus listeners.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Settings.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/RankData.h"
#include "events/RankItem.h"
#include "events/RankPage.h"
#include "events/RankRewardTable.h"
#include "events/RankUI.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "tests/events/CollectScreenFixture.h"
#include "tests/online/ServerStandIn.h"
#include "ui/UIHelp.h"

namespace {

constexpr const char* kGroup = "Activity/getGroupRankInfo";

// Runs the real window on the collect screen's fixture. A test sets the saved period with period()
// and the server's table with group(), then opens the window and waits until the page has settled.
class RankPageTest : public collecttest::CollectScreenTest {
  protected:
    void SetUp() override {
        CollectScreenTest::SetUp();
        Vastrel::AppConfig::debugMode = true;
        // The same base address is what groupRequests compares with, so the requests of the page
        // can be recognised.
        engine::Settings::set("ServerUrl.Test", ServerStandIn::base);
        server = std::make_unique<ServerStandIn>();
        // Ranks 1 to 3 pay boxes, 11 to 20 pay 50 coins alone, from 21 nothing.
        auto table = std::make_unique<Quorrel::RankRewardTable>("RankReward");
        // Ranks 2 and 3 share a row here, and 4 to 10 pay a hint besides the coins, so the page
        // can be seen with boxes, with coins alone and with nothing.
        table->CreatePlainTable(
            "Id\tMinRank\tMaxRank\tCashNum\tHintNum\tShuffleNum\tGridNum\tUnlimitedLife\n"
            "1\t1\t1\t300\t2\t2\t2\t60\n2\t2\t3\t200\t1\t1\t1\t0\n3\t4\t10\t100\t1\t0\t0\t0\n"
            "4\t11\t20\t50\t0\t0\t0\t0\n");
        Quorrel::GameTable::SetTableForTest(std::move(table));
        player().Level = 31;
        player().Save();
        Vastrel::Track::TrackEventMng::Instance().AddEventListener(
            "RankReward", Vastrel::Track::TrackListener::keyed(
                              this, "rank", [this](Vastrel::Track::TrackEvent&) { ++payouts; }));
    }
    void TearDown() override {
        // Released before the base fixture is taken down; as a member it would otherwise live on
        // until after that.
        server.reset();
        CollectScreenTest::TearDown();
    }

    static Quorrel::RankLogic& league() { return Quorrel::LogicMng::Instance().RankLogic; }
    static Quorrel::RankData& record() { return Quorrel::DataMng::Instance().RankData; }

    /// Period 4 with the player's score and rank; `ended` puts its end a minute back, which
    /// with a rank makes a result.
    static void period(int score, int rank, bool ended) {
        // LastRank is not touched, so a test that wants a climb sets it after this call. The
        // refresh at the end makes the status ready before the window opens.
        auto& d = record();
        d.Times = 4;
        d.RankTimes = 4;
        d.BeginTime = collecttest::at(ended ? -1200 : -60);
        d.EndTime = collecttest::at(ended ? -60 : 600);
        d.NextTimes = 5;
        d.NextBeginTime = collecttest::at(ended ? 600 : 600);
        d.NextEndTime = collecttest::at(2400);
        d.IsFirstStart = false;
        d.Score = score;
        d.Rank = rank;
        d.Save();
        league().refreshData();
    }
    /// A group of `size` members ranked by score; the player sits at `ownRank` (0: absent).
    void group(int size, int ownRank) {
        std::string rows;
        for (int r = 1; r <= size; ++r) {
            // Ranks start at 1, so an ownRank of 0 matches no row and everyone is a rival. Scores
            // fall by one per place, 199 for the first, which keeps the order clear without ties.
            const std::string id = r == ownRank ? player().Id() : "rival" + std::to_string(r);
            if (!rows.empty()) rows += ",";
            rows += R"({"playerId":")" + id + R"(","score":)" + std::to_string(200 - r) +
                    R"(,"updateTimestamp":)" + std::to_string(r) + "}";
        }
        server->answer(kGroup, R"({"result":[)" + rows + "]}");
    }
    size_t groupRequests() const {
        size_t n = 0;
        for (const auto& r : server->http->requests())
            n += r.url == std::string(ServerStandIn::base) + "/" + kGroup;
        return n;
    }
    // Gives null if the window did not open or did not get ready, so callers check before they use
    // the page. Fetch the page again after closing the window instead of keeping the old pointer.
    Quorrel::RankPage* open() {
        auto* window = dynamic_cast<Quorrel::RankUI*>(Quorrel::UIHelp::Open("RankUI"));
        if (!window || !ready("RankUI")) return nullptr;
        return window->rankPage;
    }
    /// Steps until the page's server step has ended.
    bool settled(Quorrel::RankPage* page) {
        // The waiting view is the sign that the server step is still going on. The two extra steps
        // let the page finish drawing what the reply brought.
        return h->runUntil([&] { return !page->waitingNode->activeSelf(); }, 5) && (h->step(2), true);
    }
    void closeWindow() {
        // A failed ASSERT leaves only this helper; the test that called it carries on.
        ASSERT_TRUE(h->tap("RankUI/Panel/closeBtn"));
        ASSERT_TRUE(h->runUntil([&] { return !isOpen("RankUI"); }, 3));
    }

    std::unique_ptr<ServerStandIn> server;
    int payouts = 0;
};

TEST_F(RankPageTest, AFailedFirstFetchShowsTheErrorViewAndTheNextOpeningFetchesAgain) {
    // A running period with a score but no rank, so there is nothing to claim in either half of
    // the test.
    period(3, 0, false);
    server->answerRaw(kGroup, 500, "");
    Quorrel::RankPage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(settled(page));
    EXPECT_TRUE(page->networkErrorNode->activeSelf());
    EXPECT_EQ(page->rankText->text(), "--");
    EXPECT_FALSE(page->RewardBtn->node()->activeSelf());
    EXPECT_FALSE(league().isRankInited) << "the table was never fetched in this run";
    closeWindow();

    group(30, 9);
    page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(settled(page));
    // One request for each opening: the failed fetch is not repeated by itself, but it does not
    // block the next opening either.
    EXPECT_EQ(groupRequests(), 2u);
    EXPECT_FALSE(page->networkErrorNode->activeSelf());
    EXPECT_EQ(page->RankList.size(), 30u);
    EXPECT_TRUE(page->timeBgNode->activeSelf());
    EXPECT_FALSE(page->resultBgNode->activeSelf());
    EXPECT_FALSE(page->RewardBtn->node()->activeSelf()) << "no claim while the period runs";
}

TEST_F(RankPageTest, OfflineInTheResultShowsDashesAndNoClaimOnlineTheClaim) {
    period(5, 12, true);
    ASSERT_EQ(league().CurrentStatus, Quorrel::RankActivityStatus::Result);
    group(30, 12);
    h->platform().reach = engine::Reachability::NotReachable;
    Quorrel::RankPage* page = open();
    ASSERT_NE(page, nullptr);
    h->step(10);
    EXPECT_TRUE(page->networkErrorNode->activeSelf());
    EXPECT_FALSE(page->RewardBtn->node()->activeSelf());
    EXPECT_EQ(page->rankText->text(), "--");
    EXPECT_EQ(page->rewardText->text(), "--");
    // Without a connection the page does not even try to fetch, and the result stays unclaimed for
    // a later opening.
    EXPECT_EQ(groupRequests(), 0u);
    EXPECT_TRUE(h->screenshot("screenshots/league/table-offline.png"));
    closeWindow();

    h->platform().reach = engine::Reachability::ViaLocalArea;
    page = open();
    ASSERT_NE(page, nullptr);
    // The same result, now with a table: rank 12 falls into the row for 11 to 20, which pays 50.
    ASSERT_TRUE(settled(page));
    EXPECT_TRUE(record().IsResult);
    EXPECT_TRUE(page->resultBgNode->activeSelf());
    EXPECT_EQ(page->rankText->text(), "12");
    EXPECT_TRUE(page->rewardCash->activeSelf()) << "rank 12 pays coins alone";
    EXPECT_EQ(page->rewardText->text(), "50");
    ASSERT_TRUE(page->RewardBtn->node()->activeSelf());
    EXPECT_EQ(page->RewardText->text(), "Claim");
    EXPECT_TRUE(h->screenshot("screenshots/league/table-result.png"));

    // The claim flies the coins from the reward area before it pays, then closes.
    const int cash = player().Cash;
    ASSERT_TRUE(h->tap("RankUI/Panel/rankPage/rankNode/RewardBtn"));
    EXPECT_FALSE(page->RewardBtn->node()->activeSelf());
    EXPECT_FALSE(page->canClick) << "a second tap starts nothing";
    // Wait for coins in the air first, so that the payout count of 0 is read in the middle of the
    // flight and not before it began.
    ASSERT_TRUE(h->runUntil([&] { return flyingCoins() > 0; }, 2));
    EXPECT_EQ(payouts, 0) << "paid once the coins have flown";
    // The window closes only after paying, so once it is gone both the payout and the cash can be
    // checked.
    ASSERT_TRUE(h->runUntil([&] { return !isOpen("RankUI"); }, 10));
    EXPECT_EQ(payouts, 1);
    EXPECT_EQ(player().Cash, cash + 50);
    EXPECT_EQ(record().Score, 0);
}

TEST_F(RankPageTest, TheResultShowsFirstPlaceAGoldBoxAndThirdABrownOne) {
    struct Case {
        int rank;
        const char* box;
    };
    // The sprite follows the rank and not the reward row: ranks 2 and 3 are paid by the same row
    // but show box2 and box1.
    for (const Case c : {Case{1, "golden/box3"}, Case{2, "golden/box2"}, Case{3, "golden/box1"}}) {
        SCOPED_TRACE(c.rank);
        // The flag tells that a table was already fetched in this run, so it has to be cleared
        // between the rounds.
        league().isRankInited = false;  // each place its own fetched table
        period(5, c.rank, true);
        group(30, c.rank);
        Quorrel::RankPage* page = open();
        ASSERT_NE(page, nullptr);
        ASSERT_TRUE(settled(page));
        ASSERT_TRUE(page->rewardBox->activeSelf());
        EXPECT_EQ(page->rewardboxImg->sprite, c.box);
        closeWindow();
    }
}

TEST_F(RankPageTest, AClaimWithoutAnOwnRowGrantsNothingResetsThePeriodAndCloses) {
    period(5, 3, true);
    // The saved rank is 3, which would pay 200, but the fetched table has no row of the player.
    // The page goes by the table: no rank, no reward, and a button that only leads on.
    group(30, 0);
    Quorrel::RankPage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(settled(page));
    EXPECT_FALSE(page->rankText->node()->activeSelf());
    EXPECT_TRUE(page->noneReward->activeSelf());
    ASSERT_TRUE(page->RewardBtn->node()->activeSelf());
    EXPECT_EQ(page->RewardText->text(), "Next");
    const int cash = player().Cash;
    ASSERT_TRUE(h->tap("RankUI/Panel/rankPage/rankNode/RewardBtn"));
    ASSERT_TRUE(h->runUntil([&] { return !isOpen("RankUI"); }, 5));
    EXPECT_EQ(player().Cash, cash);
    // With nothing to pay there is no coin flight, and the window closes directly.
    EXPECT_EQ(flyingCoins(), 0);
    EXPECT_EQ(record().Score, 0) << "the period is reset";
    EXPECT_TRUE(record().IsFirstStart) << "the next period's intro is due";
    EXPECT_EQ(record().Rank, 0);
}

TEST_F(RankPageTest, AClimbCountsThePinnedRowDownThenItJoinsTheList) {
    period(8, 3, false);
    // Set after period(), with the saved rank at 3. The difference of nine places is at least six,
    // so the climb uses the longer times.
    record().LastRank = 12;
    record().Save();
    group(30, 3);
    // The window is opened directly so that the wait below stops as soon as the climb starts, and
    // the times that follow can be counted from there.
    auto* window = dynamic_cast<Quorrel::RankUI*>(Quorrel::UIHelp::Open("RankUI"));
    ASSERT_NE(window, nullptr);
    Quorrel::RankPage* page = window->rankPage;
    ASSERT_TRUE(h->runUntil([&] { return page->isRankUpAnim; }, 5)) << "nine places up";
    EXPECT_EQ(record().LastRank, 3) << "the climb is shown once";
    EXPECT_TRUE(page->MyRankItem->node()->activeSelf());
    // 1.2 s of count (eased in and out: halfway at 0.6 s), a 0.9 s pause, 0.6 s of slide.
    seconds(0.6);
    // The count must be strictly between the old and the new rank. The exact number is left open,
    // as it depends on where the steps fall.
    const int midway = std::stoi(page->MyRankItem->rankText->text());
    EXPECT_LT(midway, 12);
    EXPECT_GT(midway, 3);
    // Now at 1.5 s: the count ended at 1.2 s and the pause lasts until 2.1 s, so the final rank
    // stands still.
    seconds(0.9);
    EXPECT_EQ(page->MyRankItem->rankText->text(), "3");
    // Now at 2.5 s, inside the slide from 2.1 to 2.7 s. The rest fits into the half second allowed
    // below, after which the pinned row gives way to the one in the list.
    seconds(1.0);
    EXPECT_TRUE(page->isRankUpAnim) << "the rows still slide";
    ASSERT_TRUE(h->runUntil([&] { return !page->isRankUpAnim; }, 0.5));
    EXPECT_FALSE(page->MyRankItem->node()->activeSelf());
}

TEST_F(RankPageTest, ThePageListensOnceWhileEnabledAndAStatusChangeShowsItAgain) {
    period(3, 0, false);
    group(30, 9);
    auto& bus = Vastrel::EventManager::TavoEventManager::Instance();
    // Other listeners may exist already, so the test compares with this count instead of expecting
    // fixed numbers.
    auto before = bus.HandlerCounts();
    Quorrel::RankPage* page = open();
    ASSERT_NE(page, nullptr);
    ASSERT_TRUE(settled(page));
    using Quorrel::TavoEventName;
    // The second round shows that switching the page off and on again does not leave a second
    // handler behind.
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        auto now = bus.HandlerCounts();
        for (auto name : {TavoEventName::StatusChange, TavoEventName::StatusTimerUpdate,
                          TavoEventName::StatusTimerFinished})
            EXPECT_EQ(now[std::string(name)], before[std::string(name)] + 1) << name;
        // Disabling the page has to remove its handler, or a hidden page would go on reacting to
        // messages.
        page->node()->setActive(false);
        now = bus.HandlerCounts();
        EXPECT_EQ(now[std::string(TavoEventName::StatusChange)],
                  before[std::string(TavoEventName::StatusChange)]);
        page->node()->setActive(true);
    }
    // Counted after the last switch, so that only the fetch caused by the message below makes the
    // difference.
    const size_t fetched = groupRequests();
    Vastrel::BaseEventParams none;
    bus.SendEventMessage(TavoEventName::StatusChange, &none);
    ASSERT_TRUE(settled(page));
    EXPECT_EQ(groupRequests(), fetched + 1);
}

}  // namespace
