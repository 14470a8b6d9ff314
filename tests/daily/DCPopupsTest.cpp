/*
 * Checks when the two daily pop-ups are due, what showing them records, and where their go button
 * leads. The rules are asked directly first, with the controller's flags set by hand; then a real
 * level start runs the pop-up queue, and the button is tapped on screen. Player, daily record and
 * controller are shared singletons, so each case sets the fields it depends on again.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/clock/DateTimeUtil.h"
#include "foundation/data/StorageHelp.h"
#include "tests/level/LevelFlowFixture.h"
#include "tests/support/TestPopUp.h"
#include "ui/MainUI.h"
#include "ui/PopupOrderTable.h"
#include "ui/UIHelp.h"

using Quorrel::PopUpUIType;
using Quorrel::PuzzleType;
using Quorrel::TestPopUp;
using Vastrel::DateTimeUtil;

namespace {

/// The daily pop-ups with their own screens over the level controller, the real home screen
/// and a stand-in in-game screen.
class DCPopups : public leveltest::LevelFlowTest {
  protected:
    std::vector<std::filesystem::path> overlays() const override {
        return {QUORREL_TESTS_DIR "/daily/fixtures", QUORREL_TESTS_DIR "/level/fixtures/standin"};
    }
    static Quorrel::DCUnlockLogic& unlock() { return Quorrel::LogicMng::Instance().DCUnlockLogic; }
    static Quorrel::DCRecommendLogic& recommend() { return Quorrel::LogicMng::Instance().DCRecommendLogic; }
    /// What the pop-up queue asks while a regular level runs.
    static void inRegularLevel(bool on) {
        // Both fields are set together because a running level of another type must not count, as
        // the daily-level check below shows.
        ctrl().isGaming = on;
        ctrl().PlayingType = on ? PuzzleType::Regular : PuzzleType::None;
    }
    /// The level-start column of the order table, in this order.
    static void setStartOrder(const std::vector<std::string>& names) {
        // Places count from 1 in the order given, and the other columns are 0. For two names the
        // level-start places are 1 and 2.
        std::string rows = "Name\tMainOrder\tLevelStartOrder\tNextLevelOrder\tForegroundOrder\tEat\n";
        for (size_t i = 0; i < names.size(); ++i)
            rows += names[i] + "\t0\t" + std::to_string(i + 1) + "\t0\t0\t0\n";
        // The new table takes the place of the loaded one, so a start order holds until the next
        // call.
        auto table = std::make_unique<Quorrel::PopupOrderTable>("PopupOrder");
        table->CreatePlainTable(rows);
        Quorrel::GameTable::SetTableForTest(std::move(table));
    }
};

struct UnlockCase {
    const char* name;
    int level;
    bool inLevel;
    bool shownBefore;
    bool due;
};

TEST_F(DCPopups, UnlockIsDueOnlyInARegularLevelExactlyAtTheUnlockLevel) {
    // Each later case changes one condition of the first, so a failure names the condition that
    // broke.
    for (const UnlockCase& c : {UnlockCase{"at 23 in a level", 23, true, false, true},
                                UnlockCase{"past it", 24, true, false, false},
                                UnlockCase{"on the home screen", 23, false, false, false},
                                UnlockCase{"already shown", 23, true, true, false}}) {
        setPlayer(c.level, 5);
        dc().IsNewFeatureShowed = c.shownBefore;
        inRegularLevel(c.inLevel);
        EXPECT_EQ(unlock().IsNeedToShow(), c.due) << c.name;
    }
    inRegularLevel(false);
    dc().IsNewFeatureShowed = false;
    // A level is running here and the player is still at 23 with the pop-up not yet shown, so only
    // the puzzle type can hold it back.
    ctrl().isGaming = true;
    ctrl().PlayingType = PuzzleType::DC;
    EXPECT_FALSE(unlock().IsNeedToShow()) << "a daily level";

    inRegularLevel(true);
    unlock().Show();
    EXPECT_TRUE(h->runUntil([] { return top() == "DCUnlockUI"; }, 2));
    h->screenshot(h->shot("DCUnlockUI.png"));
    // Dropping the data in memory and the storage cache makes the next read come from what was
    // saved.
    Quorrel::DataMng::ResetForTest();
    Vastrel::Data::StorageHelp::ResetForTest();
    EXPECT_TRUE(dc().IsNewFeatureShowed) << "saved when shown";
    EXPECT_FALSE(unlock().IsNeedToShow());
    inRegularLevel(false);
}

// Asking is not a plain query: an ask in a regular level may raise the day's counter, so the
// number and order of the calls below matter.
TEST_F(DCPopups, TheRecommendationSkipsTheDaysFirstAskShowsOnceAndGoesQuietOnceTodayStarted) {
    setPlayer(30, 5);
    inRegularLevel(true);
    EXPECT_FALSE(recommend().IsNeedToShow()) << "the day's first ask";
    EXPECT_TRUE(recommend().IsNeedToShow());
    EXPECT_TRUE(recommend().IsNeedToShow()) << "until it has shown";
    recommend().Show();
    EXPECT_TRUE(h->runUntil([] { return top() == "DCRecommendUI"; }, 2));
    h->screenshot(h->shot("DCRecommendUI.png"));
    EXPECT_FALSE(recommend().IsNeedToShow());

    // A full day later the date differs, so the counter restarts and this ask makes it 1, which is
    // again too early to show.
    h->jump(24 * 3600);
    EXPECT_FALSE(recommend().IsNeedToShow()) << "a new day starts counting afresh";
    EXPECT_EQ(recommend().todayPlayRegularLevelTimes, 1);
    // With today as the last played day the ask returns before counting, which is why the counter
    // is still 1 afterwards.
    dc().LastPlayYMD = DateTimeUtil::Now().ToString("yyyyMMdd");
    EXPECT_FALSE(recommend().IsNeedToShow()) << "today's puzzle started";
    EXPECT_EQ(recommend().todayPlayRegularLevelTimes, 1) << "and nothing counted";

    // The last played day is cleared so that the low level alone, and after it the missing regular
    // level, must stop the ask. Neither may move the counter.
    dc().LastPlayYMD.clear();
    setPlayer(22, 5);
    EXPECT_FALSE(recommend().IsNeedToShow()) << "locked";
    setPlayer(30, 5);
    inRegularLevel(false);
    EXPECT_FALSE(recommend().IsNeedToShow()) << "no regular level";
    EXPECT_EQ(recommend().todayPlayRegularLevelTimes, 1);
}

struct GoCase {
    const char* screen;
    int level;
};

TEST_F(DCPopups, GoLeavesTheLevelWithNoLifeAtStakeOnTheDailyPageAndDropsTheRestOfThePass) {
    // The unlock screen needs exactly level 23. At 30 the recommendation is open and the unlock is
    // past due.
    for (const GoCase& c : {GoCase{"DCUnlockUI", 23}, GoCase{"DCRecommendUI", 30}}) {
        SCOPED_TRACE(c.screen);
        setLevels({{c.level, leveltest::kTriple}});
        setStartOrder({c.screen, "RateUI"});
        // The second pop-up is made ready to show, so its count of 0 further down proves that the
        // pass was dropped and not that it had nothing to show.
        TestPopUp::Script(PopUpUIType::RateUI, true);
        setPlayer(c.level, 5);
        dc().IsNewFeatureShowed = false;
        // One ask already counted today and nothing shown yet: the ask made at level start is the
        // second and finds the recommendation due.
        recommend().curYMDDate = DateTimeUtil::Now().ToString("yyyyMMdd");
        recommend().todayPlayRegularLevelTimes = 1;
        recommend().isTodayPopDCStart = false;

        ctrl().startOvalo(true);
        ASSERT_TRUE(h->runUntil([&] { return top() == c.screen; }, 3));
        EXPECT_TRUE(atStake());
        const std::string go = std::string(c.screen) + "/Panel/GoBtn";
        // The open animation blocks taps until it ends.
        ASSERT_TRUE(h->runUntil(
            [&] {
                // The hit may be a child of the button, such as its label, so descendants count as
                // the button itself.
                engine::Node* hit = h->hitTest(go);
                return hit && (hit == h->find(go) || hit->isChildOf(h->find(go)));
            },
            3));
        ASSERT_TRUE(h->tap(go));
        ASSERT_TRUE(h->runUntil([] { return top() == "MainUI"; }, 3));
        // A second of extra frames gives a pop-up still waiting in the queue time to appear.
        h->step(60);
        EXPECT_FALSE(ctrl().isGaming);
        EXPECT_FALSE(atStake());
        EXPECT_FALSE(isOpen("GameUI"));
        EXPECT_FALSE(isOpen(c.screen));
        EXPECT_EQ(TestPopUp::Shown(PopUpUIType::RateUI), 0);
        EXPECT_TRUE(Quorrel::LogicMng::Instance().CheckPopupLogic.isFinished);
        auto* home = dynamic_cast<Quorrel::MainUI*>(ui().GetUIByName("MainUI"));
        ASSERT_NE(home, nullptr);
        EXPECT_EQ(home->currentIndex, 2);
        // Life is read again from storage, so the 5 shows that the saved record lost nothing
        // either.
        Quorrel::DataMng::ResetForTest();
        Vastrel::Data::StorageHelp::ResetForTest();
        EXPECT_EQ(player().Life, 5);
        // Closed so that the next case does not start over the home screen left by this one.
        Quorrel::UIHelp::Close("MainUI");
        h->step(30);
    }
}

}  // namespace
