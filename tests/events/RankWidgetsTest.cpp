// The league's table row.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/RankData.h"
#include "events/RankIconWidget.h"
#include "events/RankItem.h"
#include "events/RankLevelClearWidget.h"
#include "foundation/core/TavoEventManager.h"
#include "level/GameCtrl.h"
#include "tests/events/CollectScreenFixture.h"

using Quorrel::RankIconWidget;
using Quorrel::RankItem;

namespace {

// rewardLook is a static function of three numbers, so its rules are checked here without a scene
// or a placed row.
TEST(RankWidgetsReward, ABoxShowsDownToTheBoxSpritesOrForMoreThanOneReward) {
    struct Case {
        size_t boxes;
        int rank;
        size_t rewards;
        bool box, cash;
        size_t sprite;
    };
    // With three box sprites, ranks 1 to 3 show a box at index rank - 1. Rank 12 shows plain cash
    // for one reward, the last sprite (index 2) for two, and nothing for none. Rank 0 shows
    // nothing even with rewards. With no sprites at all the index stays 0 and does not wrap around
    // below zero.
    const std::vector<Case> cases{
        {3, 1, 1, true, false, 0},  {3, 3, 1, true, false, 2},   {3, 12, 1, false, true, 0},
        {3, 12, 2, true, false, 2}, {3, 12, 0, false, false, 0}, {3, 0, 2, false, false, 0},
        {0, 5, 3, true, false, 0},
    };
    for (const auto& c : cases) {
        const auto look = RankItem::rewardLook(c.boxes, c.rank, c.rewards);
        EXPECT_EQ(look.box, c.box) << c.rank << " with " << c.rewards;
        EXPECT_EQ(look.cash, c.cash) << c.rank << " with " << c.rewards;
        // The index means something only when a box is shown; the 0 in the other cases is filler.
        if (look.box) {
            EXPECT_EQ(look.boxSpriteIndex, c.sprite) << c.rank << " with " << c.rewards;
        }
    }
}

class RankWidgets : public collecttest::CollectScreenTest {
  protected:
    RankItem* row() { return place<RankItem>("UI/Widgets/RankItem"); }
    // Builds row data with one cash reward per entry of coins, so the length of coins decides
    // between cash and box. The own row gets no PlayerName, which makes the name it shows come
    // from the saved avatar data or the default.
    static std::shared_ptr<Quorrel::RankItemData> data(int rank, std::vector<int> coins, bool self = false) {
        auto d = std::make_shared<Quorrel::RankItemData>();
        d->RankInfo.playerId = self ? "me" : "rival";
        d->RankInfo.score = 40 - rank;
        d->PlayerRank = rank;
        d->isSelf = self;
        d->PlayerName = self ? "" : "Marlowe";
        d->AvatarImageIndex = 7;
        for (int c : coins) d->rewardList.push_back({Quorrel::RewardType::Cash, c});
        return d;
    }
};

TEST_F(RankWidgets, ARowShowsItsRankNameAndReward) {
    auto* item = row();
    ASSERT_NE(item, nullptr);
    // The expectations below rest on three box sprites: rank 12 lies beyond them, and index 2 is
    // the last.
    ASSERT_EQ(item->boxSprite.size(), 3u);

    item->Init(data(12, {50}));
    EXPECT_FALSE(item->boxBtn->node()->activeSelf());
    EXPECT_TRUE(item->cashReward->activeSelf());
    EXPECT_EQ(item->cashText->text(), "50");
    EXPECT_EQ(item->rankText->text(), "12");
    EXPECT_FALSE(item->rankImg->node()->activeSelf());
    EXPECT_EQ(item->nameText->text(), "Marlowe");
    EXPECT_EQ(item->headImg->sprite, "rank/avatar7");

    // The same view is filled again with a second reward, so Init has to hide the cash part it
    // showed before as well as show the box.
    item->Init(data(12, {50, 20}));
    EXPECT_TRUE(item->boxBtn->node()->activeSelf());
    EXPECT_FALSE(item->cashReward->activeSelf());
    EXPECT_EQ(item->boxImg->sprite, item->boxSprite[2]);

    Quorrel::DataMng::Instance().AvatarData.AvatarName = "";
    // First place shows a picture in place of the number, and the own row adds its frame and the
    // second background.
    item->Init(data(1, {100}, true));
    EXPECT_TRUE(item->rankImg->node()->activeSelf());
    EXPECT_EQ(item->rankImg->sprite, item->rankSprite[0]);
    EXPECT_EQ(item->nameText->text(), "YOU") << "no name saved";
    EXPECT_TRUE(item->myFrame->activeSelf());
    EXPECT_EQ(item->itemBg->sprite, item->bgSprite[1]);

    // Default data has no player id and no rewards; Init must hide the whole row and not keep the
    // previous player's.
    item->Init(std::make_shared<Quorrel::RankItemData>());
    EXPECT_FALSE(item->rankNode->activeSelf()) << "a row without server data shows nothing";
}

TEST_F(RankWidgets, TheFirstThreePlacesShowGoldSilverAndBrownBoxes) {
    // The same colours as the race rooms and the reward box window: first gold.
    auto* item = row();
    ASSERT_NE(item, nullptr);
    // The fourth entry repeats the third, because a rank past the sprites falls back to the last
    // one.
    const char* boxes[] = {"golden/box3", "golden/box2", "golden/box1", "golden/box1"};
    for (int rank = 1; rank <= 4; ++rank) {
        // Two rewards keep the box visible at rank 4 too; a single one would show as cash there.
        item->Init(data(rank, {100, 20}));
        ASSERT_TRUE(item->boxBtn->node()->activeSelf()) << rank;
        EXPECT_EQ(item->boxImg->sprite, boxes[rank - 1]) << "place " << rank;
    }
}

class RankIcon : public collecttest::CollectScreenTest {
  protected:
    static Quorrel::RankLogic& league() { return Quorrel::LogicMng::Instance().RankLogic; }
    static Quorrel::RankData& record() { return Quorrel::DataMng::Instance().RankData; }
    /// Period 4 running for ten more minutes at player level 31.
    static void running(int score, int rank) {
        player().Level = 31;
        auto& d = record();
        d.Times = 4;
        d.BeginTime = collecttest::at(-60);
        d.EndTime = collecttest::at(600);
        d.NextTimes = 5;
        // The next period begins at the second the current one ends, so the two windows leave no
        // gap.
        d.NextBeginTime = collecttest::at(600);
        d.NextEndTime = collecttest::at(2400);
        d.IsFirstStart = true;
        d.Score = score;
        d.Rank = rank;
        // Has to come last, since the status is worked out from the record filled in above.
        league().refreshData();
    }
};

// Scale 1 means the icon is unfolded and 0 that it is folded away; the tests below read the same
// sign.
TEST_F(RankIcon, AScoreWithoutARankShowsTheStarAndATapOpensTheIntro) {
    running(3, 0);
    ASSERT_EQ(league().CurrentStatus, Quorrel::RankActivityStatus::Go);
    auto* icon = place<RankIconWidget>("UI/Widgets/RankIconWidget");
    ASSERT_NE(icon, nullptr);
    h->step();
    EXPECT_FLOAT_EQ(icon->node()->localScale().x, 1);
    EXPECT_TRUE(icon->starImg->activeSelf());
    EXPECT_FALSE(icon->rankText->node()->activeSelf());
    EXPECT_FALSE(icon->shadowNode->activeSelf());
    // running() set IsFirstStart to true, so finding it false after the tap shows that the intro
    // was taken.
    icon->onBtnClick();
    EXPECT_FALSE(record().IsFirstStart) << "the intro, not the table";

    record().Rank = 7;
    // An argument of 0 makes the icon show the rank in the record, here 7.
    icon->setRankText(0);
    EXPECT_FALSE(icon->starImg->activeSelf());
    EXPECT_EQ(icon->rankText->text(), "7");

    h->platform().reach = engine::Reachability::NotReachable;
    // The shade follows reachability on the next frame, so a step is needed before looking.
    h->step();
    EXPECT_TRUE(icon->shadowNode->activeSelf()) << "offline shade";
    EXPECT_TRUE(h->screenshot("screenshots/league/home-icon.png"));
}

// Registers and unregisters through activation. Two rounds are run because a handler left behind
// or added twice would shift the second round's counts.
TEST_F(RankIcon, TheIconListensOnceWhileActive) {
    auto& bus = Vastrel::EventManager::TavoEventManager::Instance();
    // Other objects may already listen, so the checks compare with this snapshot. An event without
    // an entry in it counts as zero.
    const auto before = bus.HandlerCounts();
    auto* icon = place<RankIconWidget>("UI/Widgets/RankIconWidget");
    ASSERT_NE(icon, nullptr);
    for (int round = 0; round < 2; ++round) {
        auto now = bus.HandlerCounts();
        EXPECT_EQ(now["StatusChange"], before.count("StatusChange") ? before.at("StatusChange") + 1 : 1);
        EXPECT_EQ(now["StatusTimerUpdate"],
                  before.count("StatusTimerUpdate") ? before.at("StatusTimerUpdate") + 1 : 1);
        icon->node()->setActive(false);
        now = bus.HandlerCounts();
        EXPECT_EQ(now["StatusChange"], before.count("StatusChange") ? before.at("StatusChange") : 0);
        icon->node()->setActive(true);
    }
}

// running() is not called, so no league period is set up and the icon must fold.
TEST_F(RankIcon, BelowLevelThirtyOrWithoutALeagueTheIconIsFolded) {
    auto* icon = place<RankIconWidget>("UI/Widgets/RankIconWidget");
    ASSERT_NE(icon, nullptr);
    icon->initView();
    EXPECT_FLOAT_EQ(icon->node()->localScale().x, 0);
    EXPECT_FALSE(icon->btn->node()->activeSelf()) << "a folded icon takes no taps";
}

TEST_F(RankIcon, TheLevelClearPanelShowsTheNewRankAfterTheMedal) {
    struct Case {
        int multi;
        float length;
    };
    // The medal animation lasts 1.5 s at the single score multiplier and 2.4 s at the double one.
    for (const Case c : {Case{1, 1.5f}, Case{2, 2.4f}}) {
        // Rank 4 in the record stands for the new rank; the 9 set on the panel below is the old
        // one, which must stay visible until the medal has finished.
        running(5, 4);
        Quorrel::GameCtrl::Instance().activityScoreMulti = c.multi;
        engine::Node* screen = h->engine().resources().instantiate("UI/LevelclearUI", canvas());
        auto* panel = screen->findDeep("rankWidget")->get<Quorrel::RankLevelClearWidget>();
        ASSERT_NE(panel, nullptr);
        h->step();
        EXPECT_FLOAT_EQ(panel->node()->localScale().x, 1);
        panel->setRankText(9);
        EXPECT_EQ(panel->rankText->text(), "9") << "the rank before the level";
        EXPECT_FLOAT_EQ(panel->collectAnim(), c.length);
        EXPECT_TRUE(panel->itemNode->activeSelf());
        panel->onBtnClick();
        EXPECT_FALSE(isOpen("RankUI")) << "inert during the medal";
        // Goes to 80 percent of the animation at 60 frames a second: 72 of 90 frames for 1.5 s,
        // 115 of 144 for 2.4 s. The rest, under half a second, fits the one-second limit of the
        // wait below.
        h->step(int(c.length * 60 * 0.8f));
        EXPECT_TRUE(panel->isAniming) << c.length;
        if (c.multi == 2) {
            EXPECT_TRUE(h->screenshot("screenshots/league/levelclear-medal.png"));
        }
        ASSERT_TRUE(h->runUntil([&] { return !panel->isAniming; }, 1.0)) << c.length;
        EXPECT_EQ(panel->rankText->text(), "4") << "the rank of the reply";
        EXPECT_FALSE(panel->itemNode->activeSelf());
        screen->destroy();
        h->step();
    }
    // The multiplier lives in a singleton, so it is put back for the tests that follow.
    Quorrel::GameCtrl::Instance().activityScoreMulti = 1;
}

TEST_F(RankIcon, OfflineThePanelIsShadedAndHidesItsMedal) {
    running(5, 4);
    engine::Node* screen = h->engine().resources().instantiate("UI/LevelclearUI", canvas());
    auto* panel = screen->findDeep("rankWidget")->get<Quorrel::RankLevelClearWidget>();
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->collectRoot, nullptr);
    h->step();
    EXPECT_FALSE(panel->shadowNode->activeSelf());
    EXPECT_TRUE(panel->collectRoot->activeSelf());
    // The connection drops after the panel is already showing, so the panel has to react while it
    // is open and not only at its start.
    h->platform().reach = engine::Reachability::NotReachable;
    h->step();
    EXPECT_TRUE(panel->shadowNode->activeSelf());
    EXPECT_FALSE(panel->collectRoot->activeSelf());
}

TEST_F(RankIcon, WithoutARunningLeagueThePanelTakesNoTime) {
    engine::Node* screen = h->engine().resources().instantiate("UI/LevelclearUI", canvas());
    auto* panel = screen->findDeep("rankWidget")->get<Quorrel::RankLevelClearWidget>();
    ASSERT_NE(panel, nullptr);
    h->step();
    EXPECT_FLOAT_EQ(panel->node()->localScale().x, 0);
    EXPECT_FALSE(panel->btn->node()->activeSelf()) << "a folded panel takes no taps";
    // A length of 0 tells the caller there is nothing to wait for, and no animation is started.
    EXPECT_FLOAT_EQ(panel->collectAnim(), 0);
    EXPECT_FALSE(panel->isAniming);
}

}  // namespace
