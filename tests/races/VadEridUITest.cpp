// The Zir Oder room window: rows, planes and settling.
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "events/BoxRewardUI.h"
#include "events/RankItemsTip.h"
#include "races/VadEridItem.h"
#include "races/VadEridUI.h"
#include "tests/races/RaceScreenFixture.h"

namespace {

using Quorrel::GActivityStatus;
using Quorrel::VadEridItem;
using Quorrel::VadEridUI;

class VadEridUITest : public racestest::RaceScreenTest {
  protected:
    // Suits a loaded race only: it waits for displayNode, so cases with a failed load or without a
    // race open the window themselves.
    VadEridUI* open() {
        auto* w = dynamic_cast<VadEridUI*>(Quorrel::UIHelp::Open("VadEridUI"));
        EXPECT_NE(w, nullptr);
        if (w) {
            EXPECT_TRUE(h->runUntil([&] { return w->displayNode->activeSelf() && w->canClick; }, 5.0));
        }
        return w;
    }
    // Rows change position with the ranking, so they are found by player id. Rows without a member
    // have a null row() and are skipped, and an absent player gives null.
    static VadEridItem* rowOf(VadEridUI* w, const std::string& id) {
        for (auto* v : w->itemsList)
            if (v && v->row() && v->row()->playerId == id) return v;
        return nullptr;
    }
    /// Steps `s` seconds, counting how often the row's finish effect started.
    int effectsDuring(VadEridItem* row, double s) {
        int plays = 0;
        std::string state = row->rewardAnim->currentStateName();
        double t = row->rewardAnim->normalizedTime();
        // One second is taken as 60 frames, and the animator is sampled after each of them.
        for (int f = 0; f < int(s * 60); ++f) {
            h->step();
            const std::string now = row->rewardAnim->currentStateName();
            const double nt = row->rewardAnim->normalizedTime();
            // A start is either the entry into this state or a normalized time that runs backwards
            // within it. A fall from 0.9 to 0.1 counts as a second play even though the state name
            // did not change.
            if (now == "vadEridItemOtherReward" && (state != now || nt < t)) ++plays;
            state = now;
            t = nt;
        }
        return plays;
    }
};

TEST_F(VadEridUITest, APlaneSitsOnItsTrackByScoreAndFliesToTheEndOnReachingTheTarget) {
    zirIn();
    room({{"rival", 14, 1}, {me, 3, 2}, {"r2", 1, 3}});
    auto* w = open();
    ASSERT_NE(w, nullptr);
    auto* rival = rowOf(w, "rival");
    ASSERT_NE(rival, nullptr);
    EXPECT_EQ(w->itemsList[0]->row()->playerId, me) << "the player's own row first";
    // Gives the planes time to finish their flight before the positions are read.
    seconds(2.6);
    // Below the target a plane advances by score / 30, so 14 points put it at about 0.47. Reaching
    // 15 does not mean 0.5: the plane then flies to the very end, as checked below.
    EXPECT_NEAR(rival->scoreSlider->value(), 14.0f / 30, 1e-4);
    EXPECT_EQ(rival->scoreText->text(), "14");

    // The rival gains the one point missing to the target. initView then reloads the room in the
    // open window, and the difference from the last shown score starts the flight.
    room({{"rival", 15, 4}, {me, 3, 2}, {"r2", 1, 3}});
    w->initView();
    ASSERT_TRUE(h->runUntil([&] { return w->displayNode->activeSelf(); }, 5.0));
    // The row is looked up again, because a reload may put the rival on another row.
    rival = rowOf(w, "rival");
    ASSERT_NE(rival, nullptr);
    EXPECT_EQ(effectsDuring(rival, 2.8), 1) << "one finish effect, near the end of the flight";
    EXPECT_FLOAT_EQ(rival->scoreSlider->value(), 1.0f);
    EXPECT_EQ(rival->scoreText->text(), "15") << "the label stops at the target";
    EXPECT_TRUE(h->screenshot("screenshots/races/zir-room-go.png"));

    // A second reload of the same data must not replay the effect, so the row rests in its show
    // state.
    w->initView();
    ASSERT_TRUE(h->runUntil([&] { return w->displayNode->activeSelf(); }, 5.0));
    rival = rowOf(w, "rival");
    EXPECT_EQ(effectsDuring(rival, 2.8), 0) << "nothing changed, nothing flies";
    EXPECT_EQ(rival->rewardAnim->currentStateName(), "vadEridItemOtherShow");
}

TEST_F(VadEridUITest, ARoomOfThreeDrawsThreeRowsAndTwoEmptyOnes) {
    zirIn();
    room({{"a", 5, 1}, {me, 2, 2}, {"b", 1, 3}});
    auto* w = open();
    ASSERT_NE(w, nullptr);
    ASSERT_EQ(w->itemsList.size(), 5u);
    const char* order[] = {"", "a", "b"};
    for (size_t i = 0; i < 3; ++i) {
        ASSERT_NE(w->itemsList[i]->row(), nullptr) << i;
        // The player's row is at index 0 although the place is 2. The rivals follow in the order
        // of their places.
        EXPECT_EQ(w->itemsList[i]->row()->playerId, i == 0 ? me : order[i]) << i;
        EXPECT_TRUE(w->itemsList[i]->rankNode->activeSelf()) << i;
    }
    // The list keeps its five rows, and those without a member only hide their rank.
    for (size_t i = 3; i < 5; ++i) EXPECT_FALSE(w->itemsList[i]->rankNode->activeSelf()) << i;
}

TEST_F(VadEridUITest, AFailedLoadShowsTheNoticeAndTouchesNoRow) {
    zirIn();
    // The connection is cut after the race was joined but before the window opens, so it is the
    // window's own load that fails.
    h->platform().reach = engine::Reachability::NotReachable;
    auto* w = dynamic_cast<VadEridUI*>(Quorrel::UIHelp::Open("VadEridUI"));
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(h->runUntil([&] { return w->networkErrorNode->activeSelf(); }, 5.0));
    EXPECT_FALSE(w->displayNode->activeSelf());
    // A failed load must also end the waiting state, otherwise it would stay on beside the notice.
    EXPECT_FALSE(w->waitNode->activeSelf());
}

TEST_F(VadEridUITest, LeavingAResultWithoutAPrizeSettlesTheRace) {
    struct Case {
        const char* name;
        bool listed;
    };
    for (const Case c : {Case{"4th place", true}, Case{"no row of the player", false}}) {
        SCOPED_TRACE(c.name);
        // The first pass leaves a settled race behind, so the second starts again from Init and a
        // new join.
        zir().Init();
        zirIn();
        if (c.listed)
            room({{"a", 9, 1}, {"b", 8, 2}, {"c", 7, 3}, {me, 6, 4}, {"d", 1, 5}});
        else
            room({{"a", 9, 1}, {"b", 8, 2}});
        zirEnded();
        ASSERT_EQ(zir().activity.status, GActivityStatus::Result);
        auto* w = open();
        ASSERT_NE(w, nullptr);
        EXPECT_FALSE(zir().needPopResult);
        if (c.listed) {
            // Captions are indexed by place minus one, so place 4 uses index 3 and needs at least
            // four entries.
            ASSERT_GE(w->desArray.size(), 4u);
            EXPECT_TRUE(w->desArray[3]->node()->activeSelf()) << "the caption of place 4";
            EXPECT_FALSE(w->desArray[0]->node()->activeSelf());
            EXPECT_TRUE(h->screenshot("screenshots/races/zir-room-result.png"));
        }
        const int cash = player().Cash;
        // Closing is the only way to settle here, as there is no prize to claim. It marks the race
        // settled, pays nothing and moves the status out of Result.
        w->onCloseBtnClick();
        EXPECT_TRUE(zirData().gotReward) << "settled by leaving";
        EXPECT_EQ(player().Cash, cash);
        EXPECT_NE(zir().activity.status, GActivityStatus::Result);
        ASSERT_TRUE(h->runUntil([&] { return !w->node()->activeInHierarchy(); }, 3.0));
    }
}

TEST_F(VadEridUITest, APrizeIsClaimedOnlyFromAnOverRaceAndOnlyOnce) {
    // The window's states: no race view before a race runs, places and prizes without a claim
    // while it runs (even at first place with every plane still at 0), the claim of places 1
    // to 3 once it is over, paid once.
    using Quorrel::ItemType;
    struct Case {
        const char* name;
        bool joined;
        std::vector<Member> room;
        bool over;
        bool claim;  // the own row offers its prize
        int grids;   // what a tap on the own row's prize pays
    };
    const Case cases[] = {
        {"ready: no race yet", false, {}, false, false, 0},
        {"running, first with every plane at 0", true, {{me, 0, 1}, {"a", 0, 2}}, false, false, 0},
        {"running, second", true, {{"a", 9, 1}, {me, 8, 2}, {"b", 1, 3}}, false, false, 0},
        {"over, second", true, {{"a", 9, 1}, {me, 8, 2}, {"b", 1, 3}}, true, true, 1},
        {"over, fourth", true, {{"a", 9, 1}, {"b", 8, 2}, {"c", 7, 3}, {me, 6, 4}}, true, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        zir().Init();
        // Without this the wait for the ranking below could be met by the rows of the previous
        // case: two neighbouring cases both have three members.
        zirData().rankList.clear();
        zirIn(!c.joined);
        if (c.joined) {
            room(c.room);
            // The ranking is fetched while the race still runs, so zirEnded() finds the places
            // already stored.
            zir().C2SGetRankList().detach("test");
            ASSERT_TRUE(h->runUntil([&] { return zirData().rankList.size() == c.room.size(); }, 5.0));
        }
        if (c.over) zirEnded();
        const GActivityStatus status = zir().activity.status;
        ASSERT_EQ(status, !c.joined ? GActivityStatus::Ready
                          : c.over  ? GActivityStatus::Result
                                    : GActivityStatus::Go);
        // open() is not used, since the case without a race has no race view to wait for.
        auto* w = dynamic_cast<VadEridUI*>(Quorrel::UIHelp::Open("VadEridUI"));
        ASSERT_NE(w, nullptr);
        if (!c.joined) {
            h->step(30);
            EXPECT_FALSE(w->duringNode->activeSelf()) << "no race view";
            w->onCloseBtnClick();
            // Nothing is owed without a joined race, so the settled flag is still up after
            // closing.
            EXPECT_TRUE(zirData().gotReward);
            ASSERT_TRUE(h->runUntil([&] { return !isOpen("VadEridUI"); }, 3.0));
            continue;
        }
        ASSERT_TRUE(h->runUntil([&] { return w->displayNode->activeSelf() && w->canClick; }, 5.0));
        EXPECT_TRUE(w->duringNode->activeSelf());
        auto* own = w->itemsList[0];
        ASSERT_NE(own->row(), nullptr);
        EXPECT_EQ(own->row()->playerId, me);
        // Places 1 to 3 carry a prize. Their box shows even while the race runs, but the claim
        // text appears only once it is over.
        const bool prized = own->row()->rank <= 3;
        EXPECT_EQ(own->boxBtn->node()->activeSelf(), prized) << "the place's prize is shown";
        EXPECT_EQ(own->claimText->activeSelf(), c.claim);
        if (std::string(c.name) == "running, first with every plane at 0") {
            EXPECT_TRUE(h->screenshot("screenshots/races/zir-room-joined.png"));
        }
        const int grids = player().getItemNum(ItemType::Grid);
        if (prized) {
            // The two calls cover both outcomes of a tap: on an ended race the first pays and the
            // second does nothing, on a running race both leave the balance alone.
            w->claimReward(own);
            w->claimReward(own);
        }
        EXPECT_EQ(player().getItemNum(ItemType::Grid), grids + c.grids);
        EXPECT_EQ(zirData().gotReward, c.claim) << "settled by the claim only";
        if (c.claim) {
            ASSERT_TRUE(h->runUntil([&] { return isOpen("BoxRewardUI"); }, 3.0));
            Quorrel::UIHelp::Close("BoxRewardUI");
            // Both windows are closed and given 30 frames, so that the next case opens a fresh
            // view.
            Quorrel::UIHelp::Close("VadEridUI");
            h->step(30);
            continue;
        }
        EXPECT_EQ(zir().activity.status, status);
        EXPECT_FALSE(isOpen("BoxRewardUI"));
        EXPECT_TRUE(w->canClick) << "the window stays";
        EXPECT_EQ(w->boxTip->node()->activeSelf(), prized && !c.over) << "the prize is shown instead";
        w->hideBoxTips();
        w->onCloseBtnClick();
        // Leaving a running race keeps it unsettled, so it can go on. Leaving an ended one in
        // place 4 settles it without payment.
        EXPECT_EQ(zirData().gotReward, c.over) << "a place without a prize is settled by leaving";
        EXPECT_EQ(player().getItemNum(ItemType::Grid), grids);
        ASSERT_TRUE(h->runUntil([&] { return !isOpen("VadEridUI"); }, 3.0));
    }
}

TEST_F(VadEridUITest, ClaimingFirstPlaceOpensTheBoxThenTheNextStartDialog) {
    zirIn();
    // The player already has 15 points, so fetching this ranking is enough to end the race and
    // zirEnded() is not needed.
    room({{me, 15, 1}, {"a", 9, 2}});
    zir().C2SGetRankList().detach("test");
    ASSERT_TRUE(h->runUntil([&] { return zir().activity.status == GActivityStatus::Result; }, 5.0));
    auto* w = open();
    ASSERT_NE(w, nullptr);
    auto* own = w->itemsList[0];
    ASSERT_TRUE(own->claimText->activeSelf());
    EXPECT_TRUE(h->screenshot("screenshots/races/zir-room-result-first.png"));
    // The second tap must not open another box or settle the next race.
    w->claimReward(own);
    w->claimReward(own);
    EXPECT_TRUE(zirData().gotReward);
    ASSERT_TRUE(h->runUntil([&] { return isOpen("BoxRewardUI"); }, 3.0));
    EXPECT_EQ(zir().activity.status, GActivityStatus::Ready) << "a new race in the same window";
    auto* box = dynamic_cast<Quorrel::BoxRewardUI*>(ui().GetUIByName("BoxRewardUI"));
    ASSERT_NE(box, nullptr);
    // The box takes the claim only after its opening animation, so both flags are awaited before
    // the click.
    ASSERT_TRUE(h->runUntil([&] { return box->isAnimFinished && box->canClick; }, 8.0));
    box->onClaimClick();
    // The start dialog follows from the Ready status reached by the claim, once the box has been
    // dismissed.
    ASSERT_TRUE(h->runUntil([&] { return isOpen("VadEridStartUI"); }, 5.0));
    EXPECT_TRUE(h->runUntil([&] { return !isOpen("VadEridUI"); }, 3.0)) << "the room window closes";
}

}  // namespace
