/*
 * Runs the start countdown and the level clock frame by frame, with both parts taken from one
 * instantiated layout. A test writes the time budget to the shared GameCtrl before it calls
 * begin() on the clock, and on the countdown where that takes part, then steps frames and reads
 * texts, fills and flags. Sixty steps make one second, so step counts stand for times.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "level/GameCtrl.h"
#include "level/PrepareTime.h"
#include "level/RemainingTime.h"
#include "tests/level/ToolFixture.h"
#include "ui/UIManager.h"

namespace {

using Quorrel::PrepareTime;
using Quorrel::RemainingTime;

/// The countdown and the clock of a timed level, as a layout that has them carries them, in the
/// game's main scene (the clock watches the screen stack).
class GameUITimedParts : public tooltest::ToolTest {
  protected:
    void SetUp() override {
        ToolTest::SetUp();
        h->engine().start("Screens");  // the screen manager without the start sequence
        h->step();
        engine::Node* canvas = engine::Node::create("Canvas");
        canvas->add<engine::Canvas>();
        engine::Node* root = h->engine().resources().instantiate("UI/Widgets/TimedParts", canvas);
        prepare = root->getInChildren<PrepareTime>(true);
        clock = root->getInChildren<RemainingTime>(true);
        h->step();
    }
    std::unique_ptr<engine::testing::Harness> makeHarness() override {
        engine::testing::HarnessOptions o;
        o.overlays = {QUORREL_TESTS_DIR "/level/fixtures/gameui"};
        return std::make_unique<engine::testing::Harness>(o);
    }
    // The clock works from these two GameCtrl values, so they must be set before begin(). Their
    // ratio drives the fill: 9.5 left of 90 fills about 0.106.
    void budget(float all, float left) {
        auto& ctrl = Quorrel::GameCtrl::Instance();
        ctrl.AllDCTime = all;
        ctrl.LeftDCTime = left;
    }
    std::string countdown() const { return prepare->Time->text(); }
    bool stackHas(const std::string& name) {
        auto names = Vastrel::UI::UIManager::Instance()->GetStackUINames();
        return std::find(names.begin(), names.end(), name) != names.end();
    }

    PrepareTime* prepare = nullptr;
    RemainingTime* clock = nullptr;
};

TEST_F(GameUITimedParts, CountdownShowsThreeTwoOneThenStartAndLetsTheClockRun) {
    ASSERT_NE(prepare, nullptr);
    ASSERT_EQ(prepare->remainingTime, clock);
    budget(90, 90);
    clock->begin();
    prepare->begin();
    EXPECT_TRUE(prepare->node()->activeSelf());
    EXPECT_EQ(countdown(), "3");
    // Step 59 is just short of the first second and step 61 just past it. The later jumps of 60
    // land at 121, 181 and 241, each one step after a change, so frame rounding cannot decide the
    // result.
    h->step(59);
    EXPECT_EQ(countdown(), "3");
    h->step(2);
    EXPECT_EQ(countdown(), "2");
    h->step(60);
    EXPECT_EQ(countdown(), "1");
    h->step(60);
    EXPECT_EQ(countdown(), "Start!!");
    EXPECT_FALSE(clock->bCount);
    h->step(60);
    EXPECT_FALSE(prepare->node()->activeSelf());
    EXPECT_TRUE(clock->bCount);
}

TEST_F(GameUITimedParts, SkipHidesTheCountdownAtOnceAndAStaleCountdownStaysQuiet) {
    budget(90, 90);
    clock->begin();
    prepare->begin();
    h->step(30);
    ASSERT_TRUE(h->tap("Canvas/TimedParts/prepareTime/SkipBtn"));
    EXPECT_FALSE(prepare->node()->activeSelf());
    EXPECT_TRUE(clock->bCount);
    // The flag is cleared by hand so that a leftover countdown starting the clock again would
    // show. The 240 steps outlast the whole countdown of about four seconds.
    clock->bCount = false;
    h->step(4 * 60);
    EXPECT_FALSE(prepare->node()->activeSelf());
    EXPECT_FALSE(clock->bCount);
}

TEST_F(GameUITimedParts, ClockTextRoundsUpAndTurnsRedInTheLastTenSeconds) {
    // Text and colour follow different rules: 9.5 and 10.0 both round to 00:10, but only 9.5 is
    // below ten and turns red. 600 left of 90 would fill 6.67 and is capped at 1.
    const struct {
        float left;
        const char* text;
        bool red;
    } cases[] = {
        {70.3f, "01:11", false}, {9.5f, "00:10", true}, {10.0f, "00:10", false}, {600.0f, "10:00", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        budget(90, c.left);
        clock->begin();
        EXPECT_EQ(clock->TextTime->text(), c.text);
        EXPECT_EQ(clock->RedFill->node()->activeSelf(), c.red);
        EXPECT_EQ(clock->BlueFill->node()->activeSelf(), !c.red);
        EXPECT_EQ(clock->TextTime->color.g < 0.5f, c.red);
        EXPECT_FLOAT_EQ(clock->RedFill->fillAmount(), std::min(1.0f, c.left / 90));
    }
}

TEST_F(GameUITimedParts, ClockCountsOnlyWhileRunningAndHandsBackTheTimeLeft) {
    budget(90, 20);
    clock->begin();
    // begin() alone does not start the counting, so a full second leaves 20 untouched.
    h->step(60);
    EXPECT_FLOAT_EQ(clock->LeftTime, 20);
    clock->StartToCount();
    h->step(120);
    EXPECT_NEAR(clock->LeftTime, 18, 0.05);
    clock->StopCount();
    // StopCount() writes the rest back to GameCtrl.
    EXPECT_NEAR(Quorrel::GameCtrl::Instance().LeftDCTime, 18, 0.05);
}

TEST_F(GameUITimedParts, AClockWithoutBudgetDrawsAndOpensNothing) {
    for (float all : {0.0f, -5.0f}) {
        budget(all, 0);
        // The marker text proves that begin() wrote nothing, which an empty text could not show.
        clock->TextTime->setText("untouched");
        clock->begin();
        clock->StartToCount();
        h->step(10);
        EXPECT_EQ(clock->TextTime->text(), "untouched");
        EXPECT_FALSE(clock->bCount);
        EXPECT_FALSE(stackHas("OutOfTimeUI"));
    }
}

}  // namespace
