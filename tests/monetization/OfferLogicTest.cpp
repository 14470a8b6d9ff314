/*
 * Runs the limited-time offer rules against a hand-moved clock, with no screen involved. The rules
 * read the player's payment flag, coins and level together with the offer name, end time and
 * unbought count in OtherData. A test sets these, moves the time and asks which product is due;
 * pass() also opens what is due, as a pop-up pass would. The end time does double duty: while an
 * offer runs it lies ahead, and afterwards it is the moment the next cool-down counts from. Limits
 * are probed on both sides, at the exact millisecond and one later.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/clock/DateTimeUtil.h"
#include "monetization/OfferLogic.h"
#include "tests/monetization/StoreFixture.h"

using namespace storetest;

namespace {

constexpr int64_t kHour = 3'600'000;
constexpr int64_t kStart = 1'800'000'000'000;  // a fixed UTC instant

// Builds a shop row that differs from its neighbours just in what the offer rules look at. A cash
// limit of -1 means no limit, which is why saleItem4 is still offered to a wallet of 100000 coins.
Row offerRow(int id, std::string name, int type, std::string price, int cashLimit = -1) {
    Row r{id, std::move(name), "consumable"};
    r.type = type;
    r.cash = 1000;
    r.price = std::move(price);
    r.cashLimit = cashLimit;
    return r;
}

/// The offer rows like the shipped ones, the device clock as the fake UTC clock, and the offer
/// rules listening to purchases as at start-up.
class OfferLogicTest : public StoreTest {
  protected:
    void SetUp() override {
        StoreTest::SetUp();
        Vastrel::DateTimeUtil::IsDebug = true;
        setNow(kStart);
        setShop(rows);
        offer().Init();
    }
    void setNow(int64_t ms) { h->platform().wallClockMs = ms; }
    int64_t now() const { return h->platform().wallClockMs; }
    // Moves relative to the present fake time, so successive calls add up: 48 hours and then 1 ms
    // is one millisecond past the limit.
    void later(int64_t ms) { setNow(now() + ms); }
    static Quorrel::OfferLogic& offer() { return Quorrel::LogicMng::Instance().OfferLogic; }
    static Quorrel::OtherData& other() { return Quorrel::DataMng::Instance().OtherData; }
    static void setPlayer(bool paid, int cash, int level) {
        player().SetIsBought(paid);
        player().Cash = cash;
        player().Level = level;
    }
    // Writes the stored statistic, not the copy that OfferLogic keeps under the same name. The two
    // may differ until OnIAPBuySucc brings the copy up, and the reset of the unbought count
    // depends on that difference.
    static void setHighest(float dollars) {
        Quorrel::DataMng::Instance().StatData.SingleHighestDollar = dollars;
    }
    /// One pop-up pass: the offer starts when one is due.
    std::string pass() {
        // Asking is not free of effects: with no end time stored yet, the question itself stamps
        // the present time as the start of the cool-down. An empty name means nothing is due, and
        // OpenOffer must then be left alone.
        const std::string due = offer().CalcOfferIapName();
        if (!due.empty()) offer().OpenOffer(due);
        return due;
    }

    // The four sale rows form a price ladder of 1.99, 4.99, 9.99 and 19.99, and the expected
    // products below follow from these prices. Changing a price or the 500-coin limit changes
    // those results. The piggyBank row is there as a product that is no offer at all.
    std::vector<Row> rows = {
        offerRow(21, "beginner1", 1, "1.99"),      offerRow(30, "saleItem1", 2, "1.99"),
        offerRow(31, "saleItem2", 2, "4.99", 500), offerRow(32, "saleItem3", 2, "9.99"),
        offerRow(33, "saleItem4", 2, "19.99"),     offerRow(40, "piggyBank", 6, "2.99"),
    };
};

TEST_F(OfferLogicTest, NeverPaidBelowTwentyWaitsTheShortCoolDownFromTheFirstQuestion) {
    setPlayer(false, 50, 7);
    EXPECT_EQ(pass(), "") << "the first pass only stamps the cool-down's start";
    EXPECT_EQ(other().OfferEndTimestamp, kStart);
    // The stamp was taken at kStart, so the time elapsed is 48 * 3,600,000 = 172,800,000 ms,
    // exactly the limit. The comparison is strict and needs one more millisecond.
    later(48 * kHour);
    EXPECT_EQ(pass(), "") << "exactly 48 hours is not more than 48";
    later(1);
    EXPECT_EQ(pass(), "beginner1");
    // The field now holds the end of the running offer, 24 hours ahead. Elapsed time since then is
    // therefore negative, which keeps a second offer from starting over the first.
    EXPECT_EQ(other().OfferEndTimestamp, now() + 24 * kHour);
    EXPECT_TRUE(offer().isInOffer());
    EXPECT_EQ(offer().getLeftTime(), 24 * kHour);
    // The offer counts as unbought from the moment it opens, not when it runs out; a purchase sets
    // the count back to zero.
    EXPECT_EQ(other().CurSaleDonnotBuyNum, 1);
    EXPECT_EQ(pass(), "") << "running: the cool-down is negative";
}

// At exactly level 20 the cool-down is skipped, so a new beginner offer follows as soon as the
// last has ended. At level 21 the exception is gone and the player waits again.
TEST_F(OfferLogicTest, LevelTwentyStartsTheBeginnerOfferWheneverNoneRuns) {
    setPlayer(false, 300, 20);
    EXPECT_EQ(pass(), "beginner1") << "at once, whatever the cool-down";
    later(23 * kHour);
    EXPECT_EQ(pass(), "");
    later(kHour);
    EXPECT_FALSE(offer().isInOffer()) << "0 ms left is over";
    EXPECT_EQ(pass(), "beginner1");
    setPlayer(false, 300, 21);
    // The second offer was opened just now and runs for 24 hours, so 24 + 72 hours lands exactly
    // 72 hours after its end, where the strict comparison still says no.
    later(24 * kHour + 72 * kHour);
    EXPECT_EQ(pass(), "") << "above twenty with a unit of coins: the long cool-down, strictly";
    later(1);
    EXPECT_EQ(pass(), "beginner1");
}

TEST_F(OfferLogicTest, ANeverPaidPlayerWithCoinsBelowTwentyGetsTheOfferOnlyFromTheShop) {
    setPlayer(false, 300, 15);
    later(30 * 24 * kHour);
    EXPECT_EQ(offer().CalcOfferIapName(), "");
    offer().OnOpenShop();
    EXPECT_EQ(other().OfferIAPName, "beginner1");
    EXPECT_TRUE(offer().isInOffer());
    // Kept to prove that a second shop visit does not push the end back; otherwise a player could
    // prolong an offer just by reopening the shop.
    const int64_t end = other().OfferEndTimestamp;
    later(kHour);
    offer().OnOpenShop();
    EXPECT_EQ(other().OfferEndTimestamp, end) << "a running offer is not restarted";
    setPlayer(true, 300, 15);
    // The offer had 23 hours left, so this puts the clock an hour past its end. An active offer
    // here could come only from the shop visit that follows.
    later(24 * kHour);
    offer().OnOpenShop();
    EXPECT_FALSE(offer().isInOffer()) << "a payer gets nothing from the shop";
}

TEST_F(OfferLogicTest, PayersWaitTwoOrThreeDaysByTheirCoins) {
    setHighest(1.0f);
    for (const auto& [cash, hours] : {std::pair{40, int64_t{48}}, std::pair{150, int64_t{72}}}) {
        setPlayer(true, cash, 30);
        // Closing makes the cool-down count from the present moment, so the second round does not
        // inherit time from the first. CalcOfferIapName is asked without opening anything, so no
        // offer runs in between.
        offer().closeOffer();
        later(hours * kHour);
        EXPECT_EQ(offer().CalcOfferIapName(), "") << cash;
        later(1);
        EXPECT_EQ(offer().CalcOfferIapName(), "saleItem1") << cash;
    }
}

// The product is the cheapest sale row dearer than the highest payment, or the dearest row when
// none is. After 4.99 that is 9.99 (saleItem3); after 25 it stays at 19.99 (saleItem4). One
// unbought offer changes nothing, two move it one row down, and saleItem1 is the floor even after
// five.
TEST_F(OfferLogicTest, TheSaleLadderFollowsTheHighestPaymentAndStepsDownAfterUnboughtOffers) {
    setPlayer(true, 0, 30);
    struct Case {
        float highest;
        int unbought;
        const char* product;
    };
    for (const Case c :
         {Case{4.99f, 0, "saleItem3"}, Case{4.99f, 1, "saleItem3"}, Case{4.99f, 2, "saleItem2"},
          Case{25.0f, 0, "saleItem4"}, Case{25.0f, 2, "saleItem3"}, Case{0.0f, 0, "saleItem1"},
          Case{0.0f, 5, "saleItem1"}}) {
        setHighest(c.highest);
        other().CurSaleDonnotBuyNum = c.unbought;
        EXPECT_EQ(offer().GetSaleIapName(), c.product) << c.highest << " " << c.unbought;
    }
}

// Reaching the limit is enough to lose the sale: 500 coins get nothing, 499 get saleItem2. The
// answer is then empty; the rule does not fall back to another row of the ladder.
TEST_F(OfferLogicTest, ACashLimitWithholdsTheSaleFromAWalletThatReachesIt) {
    setHighest(1.99f);  // saleItem2, limited to 500
    struct Case {
        int cash;
        const char* product;
    };
    for (const Case c : {Case{500, ""}, Case{499, "saleItem2"}, Case{100000, ""}}) {
        player().Cash = c.cash;
        EXPECT_EQ(offer().GetSaleIapName(), c.product) << c.cash;
    }
    setHighest(9.99f);  // saleItem4, no limit
    player().Cash = 100000;
    EXPECT_EQ(offer().GetSaleIapName(), "saleItem4");
}

TEST_F(OfferLogicTest, BuyingTheOfferClosesItAndTheCoolDownCountsFromThePurchase) {
    initStore();
    // A default scripted answer lets the next purchase succeed without a dialog to tap.
    store->control.nextPurchase = sdk::StoreSimulation::ScriptedAnswer{};
    setPlayer(false, 50, 20);
    EXPECT_EQ(pass(), "beginner1");
    later(3 * kHour);
    auto buy = logic().Buy("beginner1");
    ASSERT_TRUE(finish(buy));
    EXPECT_TRUE(buy.result());
    EXPECT_EQ(other().OfferIAPName, "");
    // Bought three hours in, with 21 still to run: the end time is pulled back to the present, so
    // the next cool-down does not wait for the planned end.
    EXPECT_EQ(other().OfferEndTimestamp, now());
    EXPECT_EQ(other().CurSaleDonnotBuyNum, 0);
    EXPECT_FALSE(offer().isInOffer());
    EXPECT_FLOAT_EQ(offer().SingleHighestDollar, 0.0f) << "an offer purchase leaves the cache";

    // The wallet is set to 50 again whatever the bought row's 1000 coins did to it, since the
    // 48-hour wait below holds for few coins; 150 would mean 72 hours.
    setPlayer(true, 50, 21);
    other().CurSaleDonnotBuyNum = 3;
    later(48 * kHour);
    EXPECT_EQ(offer().CalcOfferIapName(), "");
    later(1);
    EXPECT_EQ(offer().CalcOfferIapName(), "saleItem1");
}

TEST_F(OfferLogicTest, AHigherPaymentResetsTheUnboughtCountAndOtherEventsOnlyLog) {
    other().CurSaleDonnotBuyNum = 4;
    Quorrel::IAPBuySuccTrackEvent e;
    e.Name = "piggyBank";
    // The statistic rises to 2.99 while the cached copy is still 0, so the first event counts as a
    // higher payment and clears the count. The second finds both equal and leaves the count at 4.
    setHighest(2.99f);
    offer().OnIAPBuySucc(e);
    EXPECT_EQ(other().CurSaleDonnotBuyNum, 0);
    EXPECT_FLOAT_EQ(offer().SingleHighestDollar, 2.99f);
    other().CurSaleDonnotBuyNum = 4;
    offer().OnIAPBuySucc(e);
    EXPECT_EQ(other().CurSaleDonnotBuyNum, 4) << "no rise, no reset";

    // The handler accepts an event of another type without failing: it logs an error naming that
    // type.
    Quorrel::ClickPiggyBankItemTrackEvent wrong;
    offer().OnIAPBuySucc(wrong);
    EXPECT_EQ(engine::Log::count("onIAPBuySucc Error Type:ClickPiggyBankItem", engine::LogLevel::Error), 1u);
}

TEST_F(OfferLogicTest, AnOfferWithoutItsRowIsNoOffer) {
    other().OfferIAPName = "gone";
    // The end lies an hour ahead, so the time alone would make the offer active; the missing row
    // is what turns it off.
    other().OfferEndTimestamp = now() + kHour;
    EXPECT_EQ(offer().getType(), Quorrel::OfferType::None);
    EXPECT_FALSE(offer().isInOffer());
    other().OfferIAPName = "saleItem2";
    EXPECT_EQ(offer().getType(), Quorrel::OfferType::Sale);
    // The row's type number decides: 1 is a beginner offer, 2 a sale, and 6, the piggy bank's,
    // counts as none.
    EXPECT_EQ(offer().getTypeByName("beginner1"), Quorrel::OfferType::Beginner);
    EXPECT_EQ(offer().getTypeByName("piggyBank"), Quorrel::OfferType::None);
}

}  // namespace
