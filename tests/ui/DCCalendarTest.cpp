/*
 * Checks the daily challenge calendar with a fixed date and a one-row level table, so that day
 * counts, bar positions and expired days are known in advance. Tests write finished levels into
 * `DCData` under date keys, open the screen through `open` and read its widgets. Progress is read
 * when the screen opens, so `SetLevel` comes first. The last test uses the star row on its own,
 * without the calendar.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "daily/DCCalendarUI.h"
#include "daily/DCCalendarUIOpenEventParams.h"
#include "daily/DCLevelStarWidget.h"
#include "daily/DCLevelTable.h"
#include "daily/DCRewardWidget.h"
#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "foundation/clock/DateTimeUtil.h"
#include "tests/ui/HomeFixture.h"
#include "ui/UIHelp.h"

namespace {

using Vastrel::DateTime;
using Vastrel::DateTimeKind;

/// The calendar screen on a clock set to noon of 20 April 2026 (a 30-day month).
class DCCalendar : public hometest::HomeTest {
  protected:
    // The base setup creates the harness, so it has to run before the clock can be set. Noon local
    // time keeps the date at the 20th while frames pass.
    void SetUp() override {
        HomeTest::SetUp();
        auto table = std::make_unique<Quorrel::DCLevelTable>("DCLevel");
        table->CreatePlainTable("Id\tTime\tContent\tSeed\n1\t-1\t0^0^0^1&0^2^0^1&0^4^0^1\t\n");
        Quorrel::GameTable::SetTableForTest(std::move(table));
        h->platform().wallClockMs =
            Vastrel::DateTimeUtil::GetTimeStamp(DateTime(2026, 4, 20, 12, 0, 0, 0, DateTimeKind::Local));
        player().Level = 30;
    }
    static Quorrel::DCData& dc() { return Quorrel::DataMng::Instance().DCData; }
    // `DCData` is keyed by dates such as "20260403" for day 3.
    static std::string key(int d) { return DateTime(2026, 4, d).ToString("yyyyMMdd"); }
    // Returns null when the opened screen is not a calendar, so callers that may meet this check
    // it before use. The forced layout makes positions readable straight away.
    Quorrel::DCCalendarUI* open(bool solvedAnim = false) {
        auto params = std::make_shared<Quorrel::DCCalendarUIOpenEventParams>();
        params->Date = Vastrel::DateTimeUtil::Now();
        params->IsPlaySolvedAnim = solvedAnim;
        auto* screen = dynamic_cast<Quorrel::DCCalendarUI*>(Quorrel::UIHelp::Open(params));
        EXPECT_TRUE(ready("DCCalendarUI"));
        engine::LayoutGroup::layoutAll();
        return screen;
    }
    static int shownCount(const std::vector<engine::Node*>& nodes) {
        int n = 0;
        for (auto* node : nodes) n += node->activeSelf();
        return n;
    }
};

// 15 finished days of 30 fill 0.5 of the bar. Positions are measured from the bar's middle, so the
// day marker and the box with threshold 15 both sit at x = 0.
TEST_F(DCCalendar, HalfTheMonthFinishedFillsHalfTheBarWithBoxOneInTheMiddle) {
    for (int d = 1; d <= 15; ++d) dc().SetLevel(key(d), 1);
    auto* screen = open();
    ASSERT_NE(screen, nullptr);
    EXPECT_FLOAT_EQ(screen->ProgressBar->fillAmount(), 0.5f);
    EXPECT_NEAR(screen->CompleteObj->localPosition().x, 0.0f, 1e-3);
    ASSERT_EQ(screen->DCRewardWidgets.size(), 3u);
    EXPECT_NEAR(screen->DCRewardWidgets[1]->node()->localPosition().x, 0.0f, 1e-3) << "threshold 15 of 30";
    EXPECT_NEAR(screen->DCRewardWidgets[2]->node()->localPosition().x, 400.0f, 1e-3);
    EXPECT_EQ(screen->DCRewardWidgets[1]->RewardData.status, Quorrel::DCRewardStatus::CanClaim);
    EXPECT_EQ(text("DCCalendarUI/Panel/barNode/CompleteObj/badge/CompleteDayTxt"), "15 Days");
    EXPECT_EQ(text("DCCalendarUI/Panel/TextMonth"), "April");
    h->screenshot(h->shot("DCCalendarUI.png"));

    // A claimed box hides its threshold and the screen holds every box until the flight lands.
    setWallet(5, 0);
    ASSERT_TRUE(h->tap("DCCalendarUI/Panel/barNode/boxes/DCRewardWidget1/ClaimBtn"));
    // The coins are in the wallet while the boxes are still locked, so the payment does not wait
    // for the flight.
    EXPECT_EQ(player().Cash, 300);
    // Box 0 is checked although box 1 was tapped, which shows that the lock reaches beyond the
    // claimed box.
    EXPECT_FALSE(screen->DCRewardWidgets[0]->canClick);
    EXPECT_TRUE(h->runUntil([&] { return screen->DCRewardWidgets[0]->canClick; }, 5));
    screen->updateInfo();
    EXPECT_FALSE(screen->DCRewardWidgets[1]->StarNumTxt->node()->activeSelf());
}

struct PanelCase {
    int level;
    int marks;
    int stars;
};

// Marks follow the stored level, but stars do not: level 5 shows 3 stars and level 1 shows 1.
// Selecting day 4 after day 3 also proves that surplus marks are switched off again.
TEST_F(DCCalendar, ThePanelShowsTheSelectedDaysLevelsAndStars) {
    dc().SetLevel(key(3), 5);
    dc().SetLevel(key(4), 1);
    auto* screen = open();
    for (const PanelCase c : {PanelCase{5, 5, 3}, PanelCase{1, 1, 1}}) {
        screen->onSelectMDay(c.level == 5 ? 3 : 4);
        EXPECT_EQ(shownCount(screen->CurDayLevel), c.marks) << c.level;
        EXPECT_EQ(shownCount(screen->CurDayStar), c.stars) << c.level;
    }
    EXPECT_EQ(text("DCCalendarUI/Panel/dayPanel/TextCurDay"), "4");
    // Day 19 has nothing stored and lies before today, the 20th, so the panel is empty and the
    // button offers an expired day.
    screen->onSelectMDay(19);
    EXPECT_EQ(shownCount(screen->CurDayLevel), 0);
    EXPECT_EQ(screen->bottomButtonStatus, Quorrel::BottomButtonStatus::PlayExpire);
}

// The order matters here: the solved object appears after a short delay, and the back button stays
// hidden until the animation is over and the object has gone.
TEST_F(DCCalendar, TheSolvedAnimationRunsWhenAskedAndEndsOnBackToNormal) {
    dc().SetLevel(key(20), 1);
    auto* screen = open(true);
    EXPECT_FALSE(screen->SolvedObj->activeSelf());
    EXPECT_TRUE(h->runUntil([&] { return screen->SolvedObj->activeSelf(); }, 1.5));
    EXPECT_FALSE(screen->BackToNormalBtn->node()->activeSelf());
    EXPECT_TRUE(h->runUntil([&] { return screen->BackToNormalBtn->node()->activeSelf(); }, 4));
    EXPECT_FALSE(screen->SolvedObj->activeSelf());
}

TEST_F(DCCalendar, OpenParamsOfAnotherKindAreRefused) {
    engine::Log::clearMemory();
    // Opening by name passes no calendar parameters, so the screen's Init refuses and logs one
    // error. The log was cleared first to make that count exact.
    Quorrel::UIHelp::Open("DCCalendarUI");
    h->step(5);
    EXPECT_EQ(engine::Log::count("DCCalendarUI Init Fail", engine::LogLevel::Error), 1u);
}

TEST_F(DCCalendar, TheStarRowFillsStarByStarThenTurnsFinished) {
    engine::Node* row = h->engine().resources().instantiate("UI/Widgets/DCLevelStar", h->find("UIRoot"));
    auto* stars = row->get<Quorrel::DCLevelStarWidget>();
    ASSERT_NE(stars, nullptr);
    stars->InitStars(1, 7, Quorrel::CalendarDayType::PastCanPlay);
    EXPECT_EQ(shownCount(stars->starList), 1);
    stars->PlayAnimUpToCount(3);
    // Two stars are added at 0.5 s each, then 0.5 s and 0.3 s follow, 1.8 s in all.
    EXPECT_FLOAT_EQ(stars->totalTime, 2 * 0.5f + 0.5f + 0.3f);
    EXPECT_FALSE(stars->isAnimFinished);
    h->step(40);  // 0.67 s: the second star is in
    EXPECT_EQ(shownCount(stars->starList), 2);
    EXPECT_TRUE(h->runUntil([&] { return stars->isAnimFinished; }, 3));
    EXPECT_EQ(shownCount(stars->starList), 3);
    EXPECT_TRUE(stars->bgList[2]->activeSelf()) << "Finished";
    EXPECT_FALSE(stars->bgList[1]->activeSelf());
    // Three stars already show, so a request for two starts no animation and the total time falls
    // back to zero.
    stars->PlayAnimUpToCount(2);
    EXPECT_EQ(stars->totalTime, 0.0f) << "never fewer stars";
}

}  // namespace
