/*
 * Opens the clear screen of a won level with a piggy bank prepared at chosen amounts and follows
 * the bank from there: its counter runs up, its own screen opens by itself or by a tap, and a
 * purchase empties it into the wallet. The state is set as it stands after the win, before the
 * screen opens. Waits are on conditions with a time limit, because the clear sequence runs over
 * many frames and pauses while the bank screen is up. The bank counts as full at 1500 and can be
 * bought at 750.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "foundation/clock/DateTimeUtil.h"
#include "level/GameCtrl.h"
#include "level/LevelClearUI.h"
#include "monetization/FlyCashUI.h"
#include "monetization/PiggyBankWidget.h"
#include "sdk/store/StoreSimulation.h"
#include "tests/level/ResultFixture.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"

namespace {

using Quorrel::LevelClearUI;

const std::string kPanel = "LevelclearUI/panelCanvasGroup/";
// Built from kPanel, so it must stay below it: such constants in one source file are initialised
// in the order of their definitions.
const std::string kWidget = kPanel + "piggyHolder/piggyBankWidget/piggyAnim/";
const std::string kBank = "PiggyBankUI/Panel/";

/// The level clear of a won regular level with the bank as the deposit left it.
class PiggyBankScreenTest : public resulttest::ResultTest {
  protected:
    void SetUp() override {
        ResultTest::SetUp();
        loadTables();
        Vastrel::Track::TrackEventMng::Instance().AddEventListener(
            "OpenPiggyBankUI",
            Vastrel::Track::TrackListener::keyed(this, "piggy-spy", [this](Vastrel::Track::TrackEvent& e) {
                lastJson[e.Type()] = e.ToJson();
            }));
    }
    /// Level `level` won, `bank` in the bank after a deposit of `deposit`.
    void won(int level, int bank, int deposit) {
        setWallet(5, 100);
        // The record already points at the next level, as after a win, while the controller below
        // still names the level just played.
        player().Level = level + 1;
        player().BankCash = bank;
        // Tells whether the bank was full before this deposit: 1500 with 0 added gives true, while
        // 1500 with 50 added would give 1450 and false.
        player().IsBankCashFull = bank - deposit >= 1500;
        player().Save();
        auto& c = ctrl();
        c.PlayingType = Quorrel::PuzzleType::Regular;
        c.PlayingLevelId = level;
        Quorrel::MatchLevelData data;
        data.Level = level;
        c.matchLevelData = data;
        // The counter starts at the bank less this amount, and the amount reads 0 once the
        // count-up is over.
        c.piggyBankGet = deposit;
        videoCaps(R"({"1": 20})");
    }
    LevelClearUI* open() {
        auto* s = dynamic_cast<LevelClearUI*>(Quorrel::UIHelp::Open(Quorrel::UIName::LevelClearUI));
        h->step(2);
        return s;
    }
    bool finished(LevelClearUI* s, double seconds = 8) {
        return h->runUntil([&] { return s->isAnimFinished; }, seconds);
    }
    bool bankOpens() {
        return h->runUntil([&] { return top() == "PiggyBankUI"; }, 8);
    }
    Quorrel::PiggyBankWidget* widget() {
        return h->find(kPanel + "piggyHolder/piggyBankWidget")->get<Quorrel::PiggyBankWidget>();
    }
    void setToday(int y, int m, int d) {
        // Noon keeps the clock far from midnight, so the frames stepped in a test do not change
        // the date.
        h->platform().wallClockMs = Vastrel::DateTimeUtil::GetTimeStamp(
            Vastrel::DateTime(y, m, d, 12, 0, 0, 0, Vastrel::DateTimeKind::Local));
    }
};

TEST_F(PiggyBankScreenTest, TheCountUpRunsBesideTheCollectStateThenTheSequenceGoesOn) {
    won(10, 400, 50);
    LevelClearUI* s = open();
    EXPECT_EQ(text(kWidget + "cashBar/cashBarText"), "350") << "the bank before this level";
    EXPECT_TRUE(shown(kWidget + "cashBar"));
    // Catches the counter on its way up: the deposit must still read 50 at the first change, and 0
    // only after the count has ended.
    ASSERT_TRUE(h->runUntil([&] { return text(kWidget + "cashBar/cashBarText") != "350"; }, 5));
    EXPECT_EQ(ctrl().piggyBankGet, 50) << "counting";
    ASSERT_TRUE(finished(s));
    ASSERT_TRUE(h->runUntil([&] { return ctrl().piggyBankGet == 0; }, 2))
        << "the count-up may outlast the collect state";
    EXPECT_EQ(text(kWidget + "cashBar/cashBarText"), "400");
    EXPECT_EQ(text(kWidget + "piggyCashText"), "400");
    EXPECT_FALSE(isOpen("PiggyBankUI"));
    EXPECT_TRUE(widget()->piggyBtn->interactable) << "the level clear enables it with its buttons";
}

TEST_F(PiggyBankScreenTest, SevenHundredFiftyOpensTheBankFromTheLevelClearEachTimeAndItsCloseContinues) {
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        // The first round goes from 700 to 750 with its deposit; the second stands at 750 and adds
        // nothing, and the bank screen is due all the same.
        won(20, 750, round == 0 ? 50 : 0);
        LevelClearUI* s = open();
        EXPECT_FALSE(s->skip) << "the bank screen is due";
        ASSERT_TRUE(bankOpens());
        EXPECT_FALSE(s->isAnimFinished) << "the sequence waits for the bank screen";
        EXPECT_TRUE(h->find(kBank + "buyBtn")->get<engine::Button>()->interactable);
        EXPECT_EQ(lastJson["OpenPiggyBankUI"].value("From", -1), 1) << "NextButton";
        ASSERT_TRUE(ready("PiggyBankUI"));
        // The close must come before the wait for the end, as the sequence stands still until the
        // bank screen is gone.
        ASSERT_TRUE(h->tap(kBank + "closeBtn"));
        ASSERT_TRUE(finished(s));
        EXPECT_EQ(player().ShowBankBtnTime, Vastrel::DateTime::MinValue()) << "750 stamps nothing";
        Quorrel::UIHelp::Close(Quorrel::UIName::LevelClearUI);
        h->step(30);
    }
}

TEST_F(PiggyBankScreenTest, AFullBankOpensTheScreenOncePerCalendarDayAndDepositsNothing) {
    setToday(2026, 3, 10);
    won(40, 1500, 0);
    LevelClearUI* s = open();
    EXPECT_TRUE(
        h->runUntil([&] { return widget()->piggyAnim->currentStateName() == "piggycollectcoin_full"; }, 5));
    ASSERT_TRUE(bankOpens());
    EXPECT_EQ(text(kWidget + "cashBar/cashBarText"), "1500") << "the counter does not move";
    EXPECT_EQ(player().ShowBankBtnTime.ToString("yyyyMMdd"), "20260310");
    h->screenshot(h->shot("PiggyBankUI-1500.png"));
    ASSERT_TRUE(ready("PiggyBankUI"));
    ASSERT_TRUE(h->tap(kBank + "closeBtn"));
    ASSERT_TRUE(finished(s));
    Quorrel::UIHelp::Close(Quorrel::UIName::LevelClearUI);
    h->step(30);

    // Another level on the same day: a new win alone does not bring the screen back, a new date
    // does.
    won(41, 1500, 0);
    s = open();
    ASSERT_TRUE(finished(s));
    EXPECT_FALSE(isOpen("PiggyBankUI")) << "the same calendar day";
    Quorrel::UIHelp::Close(Quorrel::UIName::LevelClearUI);
    h->step(30);

    setToday(2026, 3, 11);
    won(42, 1500, 0);
    s = open();
    EXPECT_TRUE(bankOpens()) << "the next calendar day";
}

TEST_F(PiggyBankScreenTest, BelowTheLimitTheScreenExplainsAndCoversTheBuyButton) {
    struct Case {
        int bank;
        std::string desc;
        bool buyable;
        // The expected bar fill is the bank divided by 1500, so 900 gives 0.6; it is compared with
        // a tolerance because it is a float.
        float fill;
    };
    const Case cases[] = {
        {700, "Add at least 750 golds to the Piggy Bank to buy it at a great deal!", false, 700.0f / 1500},
        {900, "Break Piggy Bank to collect golds or save more golds for best deal!", true, 0.6f},
        {1500, "Piggy Bank is Full\nBreak it now For best deal!", true, 1.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.bank);
        player().BankCash = c.bank;
        Quorrel::UIHelp::Open("PiggyBankUI");
        h->step(30);
        EXPECT_EQ(text(kBank + "describeText"), c.desc);
        EXPECT_EQ(h->find(kBank + "buyBtn")->get<engine::Button>()->interactable, c.buyable);
        EXPECT_EQ(shown(kBank + "buyBtn/disableNode"), !c.buyable);
        EXPECT_NEAR(h->find(kBank + "barBg/progressBar")->get<engine::Image>()->fillAmount(), c.fill, 1e-4);
        EXPECT_EQ(shown(kBank + "cashFullNode"), c.bank >= 1500);
        EXPECT_FLOAT_EQ(h->find(kBank + "barBg/limitNode")->anchoredPosition().x, 0.0f)
            << "750 of 1500: the middle";
        if (c.bank == 700) h->screenshot(h->shot("PiggyBankUI-700.png"));
        Quorrel::UIHelp::Close("PiggyBankUI");
        h->step(30);
    }
}

TEST_F(PiggyBankScreenTest, BuyingAtNineHundredPaysTheBankFliesItAndRemovesThePiggyForGood) {
    loadTables();
    // The simulated store is installed before the purchase logic is initialised, so that Init
    // already meets the simulation.
    auto store = sdk::StoreSimulation::install();
    Quorrel::LogicMng::Instance().IAPLogic.Init(false);
    h->step(3);
    store->control.nextPurchase = sdk::StoreSimulation::ScriptedAnswer{};
    won(30, 900, 50);
    player().Cash = 100;
    // The displayed count is kept apart from the wallet, so both start at 100 and both must end at
    // 100 + 900 = 1000.
    Quorrel::FlyCashUI::CurDisplayCash = 100;
    LevelClearUI* s = open();
    ASSERT_TRUE(finished(s));
    // At 900 the sequence ends without opening the bank screen, so a tap on the widget has to do
    // it.
    ASSERT_TRUE(h->tap(kWidget + "piggyBtn"));
    ASSERT_TRUE(ready("PiggyBankUI"));
    EXPECT_EQ(lastJson["OpenPiggyBankUI"].value("From", -1), 1);
    ASSERT_TRUE(h->tap(kBank + "buyBtn"));
    // Nothing taps the close button here: the screen has to close by itself after the purchase,
    // which takes some frames.
    ASSERT_TRUE(h->runUntil([&] { return !isOpen("PiggyBankUI"); }, 8));
    EXPECT_EQ(player().Cash, 1000);
    EXPECT_EQ(player().BankCash, 0);
    EXPECT_TRUE(player().hasGotPiggyBank);
    EXPECT_EQ(Quorrel::FlyCashUI::CurDisplayCash, 1000) << "the bank's 900 flew";
    EXPECT_FALSE(shown(kPanel + "piggyHolder/piggyBankWidget")) << "refreshed by the close";
    EXPECT_FALSE(ctrl().checkHasPiggyBank()) << "no later win deposits";
}

}  // namespace
