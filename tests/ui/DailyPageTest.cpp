/*
 * Drives the daily calendar page inside the real home screen and checks what it shows and charges.
 * A test picks a local day with setToday, writes the day records and wallet it needs, then calls
 * open, which sets the level and opens the page, so all of that is in place when the page first
 * appears. After that it taps or calls the page's handlers and steps frames until animations or
 * follow-up screens arrive. The records live in singletons, which the base fixture resets before
 * and after a test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "daily/DCLevelTable.h"
#include "daily/DailyPage.h"
#include "daily/TimeMode_DCCalendarDayWidget.h"
#include "daily/TimeMode_DCRewardWidget.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "foundation/clock/DateTimeUtil.h"
#include "monetization/FlyCashUI.h"
#include "tests/support/ShippedShopTable.h"
#include "tests/ui/HomeFixture.h"
#include "ui/TipUI.h"
#include "ui/UIHelp.h"
#include "ui/UIOpenEventParams.h"

namespace {

using Vastrel::DateTime;
using Vastrel::DateTimeKind;

const std::string kPage = "MainUI/pagesPanel/pageView/content/dailyPage";
const std::string kPanel = kPage + "/dailyPanel/unlockNode";

/// The home screen opened on its daily page, on a clock set to noon of a chosen local day.
class DailyPage : public hometest::HomeTest {
  protected:
    void SetUp() override {
        HomeTest::SetUp();
        // One row held in memory replaces the level table, so no table has to be loaded from disk.
        // It goes in after the base SetUp, which begins by resetting the game's state.
        auto table = std::make_unique<Quorrel::DCLevelTable>("DCLevel");
        table->CreatePlainTable("Id\tTime\tContent\tSeed\n1\t-1\t0^0^0^1&0^2^0^1&0^4^0^1\t\n");
        Quorrel::GameTable::SetTableForTest(std::move(table));
    }
    // Moves the platform clock first and only then copies Now into DCDate, so the game's daily
    // date and the device clock agree. Noon leaves twelve hours to midnight on either side, so
    // stepped frames cannot turn the day.
    void setToday(int y, int m, int d) {
        h->platform().wallClockMs =
            Vastrel::DateTimeUtil::GetTimeStamp(DateTime(y, m, d, 12, 0, 0, 0, DateTimeKind::Local));
        Quorrel::GameCtrl::Instance().DCDate = Vastrel::DateTimeUtil::Now();
    }
    static std::string key(int y, int m, int d) { return DateTime(y, m, d).ToString("yyyyMMdd"); }
    static Quorrel::DCData& dc() { return Quorrel::DataMng::Instance().DCData; }
    // The level is set before the screen opens because the lock depends on it. The page is looked
    // up only once the home screen answers taps; the pointer is to a component of the scene, not
    // owned by the caller.
    Quorrel::DailyPage* open(int level) {
        player().Level = level;
        auto params = std::make_shared<Quorrel::UIOpenEventParams>("MainUI");
        params->Param = 3;
        Quorrel::UIHelp::Open(params);
        EXPECT_TRUE(ready("MainUI"));
        h->step(10);
        // Headless frames draw nothing, so the grid is laid out here as a drawn frame would.
        engine::LayoutGroup::layoutAll();
        return h->find(kPage)->get<Quorrel::DailyPage>();
    }
    // A path that finds no node counts as not shown, so a false result does not prove that the
    // node exists.
    bool shown(const std::string& path) const {
        engine::Node* n = h->find(path);
        return n && n->activeInHierarchy();
    }
    Quorrel::TimeMode_DCRewardWidget* box(int i) const {
        return h->find(kPanel + "/barNode/boxes/DCRewardWidget" + std::to_string(i))
            ->get<Quorrel::TimeMode_DCRewardWidget>();
    }
    std::string cellPath(int i) const { return kPanel + "/CalendarObj/" + std::to_string(i); }
    std::string look(int i) const { return box(i)->ClaimBtn->node()->get<engine::Image>()->sprite; }
};

TEST_F(DailyPage, BelowTheUnlockLevelTheLockTellsTheLevel) {
    setToday(2026, 3, 20);
    // One level short of the 23 named in the text; the other tests open at exactly 23, the lowest
    // level that unlocks the page.
    open(22);
    EXPECT_TRUE(shown(kPage + "/lockNode"));
    EXPECT_FALSE(shown(kPanel));
    EXPECT_EQ(text(kPage + "/lockNode/lockText"), "Daily Puzzle unlock at Level 23");
    h->screenshot(h->shot("DailyPage-locked.png"));
}

TEST_F(DailyPage, TheMonthSitsOnItsWeekdaysAndTheBarStandsOnTheFirstBox) {
    setToday(2026, 3, 20);  // 1 March 2026 is a Sunday
    for (int d = 1; d <= 5; ++d) dc().SetLevel(key(2026, 3, d), 1);
    dc().setBuy(key(2026, 3, 18));
    auto* page = open(23);
    EXPECT_TRUE(shown(kPanel));
    EXPECT_EQ(text(kPanel + "/TextMonth"), "March");
    EXPECT_TRUE(page->PrevMonthBtn->interactable);
    EXPECT_FALSE(page->NextMonthBtn->interactable);
    // Cell i holds day i + 1 here: cell 0 is the 1st and cell 30 the 31st. Cell 31 has no day left
    // to hold, so it is inactive.
    EXPECT_TRUE(page->cell(0)->isActive);
    EXPECT_EQ(text(cellPath(0) + "/DayTxt"), "1");
    EXPECT_TRUE(page->cell(30)->isActive);
    EXPECT_FALSE(page->cell(31)->isActive);
    EXPECT_TRUE(shown(cellPath(0) + "/Bg2")) << "finished";
    EXPECT_TRUE(shown(cellPath(16) + "/Bg0")) << "the 17th, missed";
    EXPECT_TRUE(shown(cellPath(17) + "/Bg1")) << "the 18th, paid";
    EXPECT_TRUE(shown(cellPath(19) + "/Bg3")) << "today";
    EXPECT_TRUE(shown(cellPath(19) + "/SelectFrameObj"));
    EXPECT_TRUE(shown(cellPath(20) + "/Bg4")) << "tomorrow";

    EXPECT_EQ(text(kPanel + "/barNode/CompleteObj/badge/CompleteDayTxt"), "5 Days");
    EXPECT_NEAR(page->ProgressBar->fillAmount(), 0.36f, 1e-4);
    EXPECT_NEAR(page->CompleteObj->localPosition().x, -160.0f, 1e-3) << "on box 0";
    EXPECT_TRUE(box(0)->EffectObj->activeSelf());
    EXPECT_FALSE(box(1)->EffectObj->activeSelf());
    EXPECT_EQ(page->bottomButtonStatus, Quorrel::BottomButtonStatus::Play);
    EXPECT_TRUE(shown(kPanel + "/PlayBtn"));
    h->screenshot(h->shot("DailyPage-claimable.png"));
}

TEST_F(DailyPage, AClaimPaysAtOnceAndEveryBoxWaitsForTheFlight) {
    setToday(2026, 3, 20);
    for (int d = 1; d <= 5; ++d) dc().SetLevel(key(2026, 3, d), 1);
    setWallet(5, 10);
    open(23);
    EXPECT_EQ(look(0), "daily/box_ready");
    EXPECT_EQ(look(1), "daily/box") << "stars short of the box";
    ASSERT_TRUE(h->tap(kPanel + "/barNode/boxes/DCRewardWidget0/ClaimBtn"));
    EXPECT_EQ(player().Cash, 110) << "paid before the flight";
    EXPECT_EQ(look(0), "daily/box_open") << "the lid opens with the claim";
    // The claim locks all three boxes while the coins fly, not just the claimed one, so no second
    // claim can start in mid-flight.
    for (int i = 0; i < 3; ++i) EXPECT_FALSE(box(i)->canClick) << i;
    EXPECT_TRUE(h->runUntil([&] { return box(1)->canClick; }, 5)) << "the flight ends and lets the boxes go";
    EXPECT_TRUE(box(0)->canClick);
    EXPECT_EQ(look(0), "daily/box_open") << "and stays open after the flight";
    EXPECT_EQ(Quorrel::FlyCashUI::CurDisplayCash, 110);
    h->step(30);
    h->screenshot(h->shot("DailyPage-claimed.png"));
    ASSERT_TRUE(h->tap(kPanel + "/barNode/boxes/DCRewardWidget0/ClaimBtn"));
    EXPECT_EQ(player().Cash, 110) << "once";

    // A box not reached shows its coins until the next press.
    ASSERT_TRUE(h->tap(kPanel + "/barNode/boxes/DCRewardWidget2/ClaimBtn"));
    EXPECT_TRUE(box(2)->RewardCashObj->activeSelf());
    EXPECT_TRUE(shown(kPage + "/CoverBtn"));
    ASSERT_TRUE(h->press(kPage + "/CoverBtn"));
    h->step(2);
    h->release();
    h->step(2);
    EXPECT_FALSE(box(2)->RewardCashObj->activeSelf());
    EXPECT_FALSE(shown(kPage + "/CoverBtn"));
}

// One row of the selection test. The cell index is zero-based, so cell 18 is the 19th of March;
// button names the node under the panel that must be showing.
struct SelectCase {
    const char* name;
    int cell;
    Quorrel::BottomButtonStatus status;
    const char* button;
};

TEST_F(DailyPage, TheSelectedDayDecidesTheButtonAndAFutureDayOnlyToasts) {
    setToday(2026, 3, 20);
    dc().SetLevel(key(2026, 3, 2), 1);
    dc().setBuy(key(2026, 3, 18));
    auto* page = open(23);
    // The cases share one open page, so each starts from the state the previous one left. Today
    // has to stay last: the check after the loop expects the 20th to be still selected.
    for (const SelectCase& c :
         {SelectCase{"yesterday unpaid", 18, Quorrel::BottomButtonStatus::PlayExpire, "PlayExpireBtn"},
          SelectCase{"paid", 17, Quorrel::BottomButtonStatus::Play, "PlayBtn"},
          SelectCase{"finished", 1, Quorrel::BottomButtonStatus::Solved, "BackToNormalBtn"},
          SelectCase{"today", 19, Quorrel::BottomButtonStatus::Play, "PlayBtn"}}) {
        ASSERT_TRUE(h->tap(cellPath(c.cell))) << c.name;
        h->step(2);
        EXPECT_EQ(page->bottomButtonStatus, c.status) << c.name;
        EXPECT_TRUE(shown(kPanel + "/" + c.button)) << c.name;
        if (c.status == Quorrel::BottomButtonStatus::PlayExpire) {
            EXPECT_EQ(text(kPanel + "/PlayExpireBtn/ExpireCashTxt"), "80");
            h->screenshot(h->shot("DailyPage-expired.png"));
        }
    }
    ASSERT_TRUE(h->tap(cellPath(25)));
    h->step(2);
    EXPECT_EQ(page->date.Day(), 20) << "the selection stays";
    EXPECT_TRUE(h->runUntil([&] { return isOpen("TipUI"); }, 1));
    auto* tip = dynamic_cast<Quorrel::TipUI*>(ui().GetUIByName("TipUI"));
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->ShowMsgText->text(), "You cannot try this challenge before it's available.");
}

TEST_F(DailyPage, MonthStepsClampTheDayAndStopAtSixMonths) {
    setToday(2026, 3, 31);
    auto* page = open(23);
    // February has no 31st, so the step back clamps the day to the month's last, the 28th in 2026.
    ASSERT_TRUE(h->tap(kPanel + "/PrevMonthBtn"));
    EXPECT_EQ(page->date.ToString("yyyyMMdd"), "20260228");
    EXPECT_EQ(text(kPanel + "/TextMonth"), "February");
    EXPECT_TRUE(page->NextMonthBtn->interactable);
    // With the tap above these make six steps from March: February, January, December, November,
    // October and September 2025, where the back button goes dead.
    for (int i = 0; i < 5; ++i) page->onPrevMonth();
    EXPECT_EQ(page->date.ToString("yyyyMM"), "202509");
    EXPECT_FALSE(page->PrevMonthBtn->interactable);
    // A plain step from 28 February would land on 28 March. With the clock moved to the 10th that
    // day is still to come, so today is selected instead.
    page->date = DateTime(2026, 2, 28, 12, 0, 0, 0, DateTimeKind::Local);
    setToday(2026, 3, 10);
    page->onNextMonth();
    EXPECT_EQ(page->date.ToString("yyyyMMdd"), "20260310") << "past today selects today";
}

TEST_F(DailyPage, PayingForAMissedDayComesBeforeTheLifeCheckOrOpensTheShop) {
    setToday(2026, 3, 20);
    // 100 coins pay for one missed day at 80 and leave 20, too few for a second; having no lives
    // brings up LifeUI after the payment.
    setWallet(0, 100);
    Quorrel::UseShippedShopTable();
    auto* page = open(23);
    page->onSelectMDay(19);
    ASSERT_TRUE(h->tap(kPanel + "/PlayExpireBtn"));
    EXPECT_EQ(player().Cash, 20);
    EXPECT_TRUE(h->runUntil([&] { return isOpen("LifeUI"); }, 2));
    EXPECT_TRUE(dc().isBuy(key(2026, 3, 19)));
    // Works the button out again from the stored records: the purchase is kept even though the
    // missing lives stopped the level from starting.
    page->updateInfo();
    EXPECT_EQ(page->bottomButtonStatus, Quorrel::BottomButtonStatus::Play) << "the day stays paid";
    Quorrel::UIHelp::Close("LifeUI");
    h->step(30);

    // The 18th is a different, unpaid day. The 20 coins left do not cover 80, so nothing is
    // charged and the shop opens.
    page->onSelectMDay(18);
    page->onPlayExpire();
    EXPECT_EQ(player().Cash, 20);
    EXPECT_TRUE(h->runUntil([&] { return isOpen("ShopUI"); }, 2));
    EXPECT_EQ(lastJson["OpenSimpleShopUI"]["From"], 8);
}

}  // namespace
