// The Vud Udad room window: reveal, result buttons and settling.
#include <gtest/gtest.h>

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "events/RewardIconItem.h"
#include "foundation/config/GameConfig.h"
#include "races/RedUzavItem.h"
#include "races/RedUzavUI.h"
#include "tests/races/RaceScreenFixture.h"

namespace {

using Quorrel::GActivityStatus;
using Quorrel::RedUzavUI;

// Cases read the window's widgets and call its click handlers directly, so no touch is simulated
// and a handler can be called even while its button is hidden.
class RedUzavUITest : public racestest::RaceScreenTest {
  protected:
    // Returns once the content is revealed and clicks are accepted, or after five seconds with a
    // failed expectation. EXPECT does not stop the helper, so a null can still come back and
    // callers assert on it.
    RedUzavUI* open() {
        auto* w = dynamic_cast<RedUzavUI*>(Quorrel::UIHelp::Open("RedUzavUI"));
        EXPECT_NE(w, nullptr);
        if (w) {
            EXPECT_TRUE(h->runUntil([&] { return w->displayNode->activeSelf() && w->canClick; }, 5.0));
        }
        return w;
    }
    /// A race that ended with these members in the room.
    void ended(const std::vector<Member>& members) {
        // The ranking goes in while the status is still Go. Only then does the end time move one
        // second into the past, so that updateStatus turns Go into Result. A failed ASSERT leaves
        // this helper only, not the calling test.
        vudIn();
        ASSERT_EQ(vud().activity.status, GActivityStatus::Go);
        vud().UpdateRankList(scores(members));
        vudData().raceEndTime = at(-1);
        vud().updateStatus();
        ASSERT_EQ(vud().activity.status, GActivityStatus::Result);
        room(members);
    }
    // Null counts as hidden, and so does a widget that is active itself but sits under an inactive
    // parent.
    static bool shown(engine::Button* b) { return b && b->node()->activeInHierarchy(); }
    static bool shown(engine::Node* n) { return n && n->activeInHierarchy(); }
};

// The window is opened without open(), which waits for canClick and could return too late to catch
// the first row alone.
TEST_F(RedUzavUITest, RowsAppearOneAfterAnotherFromFirstPlaceDown) {
    vudIn();
    room({{"a", 9, 1}, {me, 6, 2}, {"b", 4, 3}});
    auto* w = dynamic_cast<RedUzavUI*>(Quorrel::UIHelp::Open("RedUzavUI"));
    ASSERT_NE(w, nullptr);
    // The list holds five rows although the room has three members, so the last row checked below
    // is an empty one.
    ASSERT_TRUE(
        h->runUntil([&] { return w->itemsList.size() == 5 && w->itemsList[0]->node()->activeSelf(); }, 3.0));
    EXPECT_FALSE(w->itemsList[4]->node()->activeSelf()) << "the last row comes later";
    // This wait has to cover the rest of the staggered reveal, so a slower stagger needs a longer
    // one.
    seconds(0.3);
    for (auto* v : w->itemsList) EXPECT_TRUE(v->node()->activeSelf());
    EXPECT_EQ(w->itemsList[0]->row()->playerId, "a");
    EXPECT_EQ(w->rankText->text(), "2");
    EXPECT_FALSE(shown(w->okBtn));
    EXPECT_FALSE(shown(w->continueBtn));
    EXPECT_TRUE(w->noRewardNode->activeSelf());
    EXPECT_TRUE(h->screenshot("screenshots/races/vud-room-go.png"));
}

TEST_F(RedUzavUITest, FirstPlacePaysOnceAndFliesEightCoins) {
    ended({{me, 12, 1}, {"a", 9, 2}});
    auto* w = open();
    ASSERT_NE(w, nullptr);
    EXPECT_FALSE(vudData().needPopResult);
    EXPECT_TRUE(shown(w->okBtn));
    EXPECT_FALSE(shown(w->continueBtn));
    EXPECT_TRUE(w->rewardNode->activeSelf());
    // The window lists what OK pays, as the Zir Oder box lists its prize.
    ASSERT_TRUE(shown(w->prizeList));
    // The expected list comes from the config, but the 150 coins and the single tools checked
    // after OK are literals. Changing the prize means changing those figures too.
    const auto& prize = Quorrel::GameConfig::RedUzavActivity::WinRewardList;
    // There may be more item widgets than prizes, and the surplus must be inactive. With four
    // prizes and five widgets, index 4 is expected hidden and its type and count are skipped.
    ASSERT_GE(w->prizeItems.size(), prize.size());
    for (size_t i = 0; i < w->prizeItems.size(); ++i) {
        const auto* item = w->prizeItems[i];
        ASSERT_EQ(item->node()->activeSelf(), i < prize.size()) << i;
        if (i >= prize.size()) continue;
        EXPECT_EQ(item->type, prize[i].type) << i;
        EXPECT_EQ(item->countText->text(), "+" + std::to_string(prize[i].count)) << i;
    }
    EXPECT_TRUE(h->screenshot("screenshots/races/vud-room-result.png"));
    const int cash = player().Cash;
    using Quorrel::ItemType;
    const int tools[] = {player().getItemNum(ItemType::Hint), player().getItemNum(ItemType::Grid),
                         player().getItemNum(ItemType::Shuffle)};
    // Both taps land in the same frame, before an animation can advance, so the second must be
    // refused by state set in the first. Cash rises by 150, not 300.
    w->onOkBtnClick();
    w->onOkBtnClick();
    EXPECT_EQ(player().Cash, cash + 150);
    EXPECT_EQ(player().getItemNum(ItemType::Hint), tools[0] + 1);
    EXPECT_EQ(player().getItemNum(ItemType::Grid), tools[1] + 1);
    EXPECT_EQ(player().getItemNum(ItemType::Shuffle), tools[2] + 1);
    // The balance was checked before a frame was stepped, so the prize is credited at once and
    // does not wait for the coins to land.
    EXPECT_TRUE(h->runUntil([&] { return flyingCoins() == 8; }, 2.0));
    ASSERT_TRUE(h->runUntil([&] { return !w->node()->activeInHierarchy(); }, 8.0));
    EXPECT_EQ(player().Cash, cash + 150) << "a second OK pays nothing";
    EXPECT_EQ(vud().activity.status, GActivityStatus::Finish);
}

TEST_F(RedUzavUITest, EveryOtherPlaceContinuesAndSettlesAPlaceOfZeroIncluded) {
    struct Case {
        const char* name;
        std::vector<Member> room;
        const char* rank;
    };
    const Case cases[] = {{"second", {{"a", 12, 1}, {me, 9, 2}}, "2"},
                          {"no place", {{"a", 12, 1}, {"b", 9, 2}}, ""}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // The race object outlives a pass of this loop. Without the reset, the place 2 left by the
        // first case could appear where the second expects an empty rank text.
        vud().Init();
        vudData().rank = 0;
        ended(c.room);
        auto* w = open();
        ASSERT_NE(w, nullptr);
        EXPECT_EQ(w->rankText->text(), c.rank);
        EXPECT_FALSE(shown(w->okBtn));
        EXPECT_TRUE(shown(w->continueBtn));
        EXPECT_TRUE(w->noRewardNode->activeSelf());
        EXPECT_FALSE(shown(w->prizeList));
        const int cash = player().Cash;
        // The handler that pays first place also settles here: gotReward turns true and the status
        // reaches Finish while cash stays the same.
        w->onOkBtnClick();
        ASSERT_TRUE(h->runUntil([&] { return !w->node()->activeInHierarchy(); }, 3.0));
        EXPECT_EQ(player().Cash, cash);
        EXPECT_TRUE(vudData().gotReward);
        EXPECT_EQ(vud().activity.status, GActivityStatus::Finish);
    }
}

TEST_F(RedUzavUITest, OutsideARaceTheWindowShowsNoClockAndKeepsTheLastRaceView) {
    vudIn(true);
    ASSERT_EQ(vud().activity.status, GActivityStatus::Ready);
    auto* w = dynamic_cast<RedUzavUI*>(Quorrel::UIHelp::Open("RedUzavUI"));
    ASSERT_NE(w, nullptr);
    // Only canClick is awaited, because open() would also insist on active race content.
    ASSERT_TRUE(h->runUntil([&] { return w->canClick; }, 3.0));
    EXPECT_FALSE(shown(w->goNode));
    EXPECT_FALSE(shown(w->resultNode));
    EXPECT_FALSE(shown(w->waitNode)) << "nothing loads before the race";
    w->onCloseBtnClick();
    ASSERT_TRUE(h->runUntil([&] { return !w->node()->activeInHierarchy(); }, 3.0));

    // A settled race leaves its result on the window.
    ended({{me, 12, 1}, {"a", 9, 2}});
    // Opening again returns the same object, so the pointer stays valid after a close and the
    // window keeps its earlier state.
    ASSERT_EQ(open(), w);
    w->onOkBtnClick();
    ASSERT_TRUE(h->runUntil([&] { return !w->node()->activeInHierarchy(); }, 8.0));
    ASSERT_EQ(vud().activity.status, GActivityStatus::Finish);
    // The status is now Finish, and the result view must still come up while the running view
    // stays hidden.
    ASSERT_EQ(Quorrel::UIHelp::Open("RedUzavUI"), w);
    ASSERT_TRUE(h->runUntil([&] { return w->canClick; }, 3.0));
    EXPECT_TRUE(shown(w->resultNode));
    EXPECT_FALSE(shown(w->goNode));
}

}  // namespace
