/*
 * Exercises the player's lives, piggy bank, wallet, ids and flags, together with the countdowns
 * and settings that belong to them. Tests set fields of the live record directly, move the test
 * clock, call one operation and compare the result with exact times. Where a value has to survive,
 * restart() loads the records again and the check is made on the new instance. The events map
 * counts reports by name, which shows that a setter reports a change once and that loading reports
 * nothing.
 */
#include "engine/platform/Files.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/data/DataMngHelp.h"
#include "foundation/data/TimerLogic.h"
#include "monetization/FlyCashUI.h"
#include "tests/foundation/RecordFixture.h"

using Quorrel::DataMng;
using Quorrel::ItemType;
using Quorrel::PlayerData;
using Vastrel::DateTime;
using Vastrel::DateTimeUtil;

namespace {

class PlayerLives : public testrecords::RecordTest {};
class PiggyBank : public testrecords::RecordTest {};
class PlayerIds : public testrecords::RecordTest {};
class PlayerWallet : public testrecords::RecordTest {};
class TimerCountdown : public testrecords::RecordTest {};
class OtherSettings : public testrecords::RecordTest {};

constexpr double kMinute = 60;

}  // namespace

TEST_F(PlayerLives, RefillCountsWholePeriodsAndKeepsTheRemainder) {
    auto& p = DataMng::Instance().PlayerData;
    p.Life = 5;
    p.LostLifeTime = DateTimeUtil::Now().AddMinutes(-70);
    // A life returns every 30 minutes: 70 minutes hold two whole periods, so 5 lives become 7.
    EXPECT_EQ(p.getCurrentLife(), 7);
    // LostLifeTime advances by the two periods used, 60 minutes, and the 10 left over still count
    // towards the next life.
    EXPECT_EQ(p.LostLifeTime, DateTimeUtil::Now().AddMinutes(-10));
    // 30 minutes less the 10 already waited are 20 minutes, or 1200 seconds.
    EXPECT_EQ(Quorrel::TimerLogic().getRecoverLifeTime(), 1200);

    // From the minimum date-time the elapsed seconds pass 2^31; the lives just cap.
    p.Life = 0;
    p.LostLifeTime = DateTime::MinValue();
    EXPECT_EQ(p.getCurrentLife(), 8);
    // Reaching the cap must also bring the old start time forward to within one period of now.
    EXPECT_LT(DateTimeUtil::Now() - p.LostLifeTime, Vastrel::TimeSpan::FromSeconds(1800));
}

TEST_F(PlayerLives, ALossFromFullStartsTheRefillPeriod) {
    auto& p = DataMng::Instance().PlayerData;
    ASSERT_TRUE(p.isLifeFull());
    p.delLife(1);
    EXPECT_EQ(p.Life, 7);
    // The first life lost from a full stock starts the period, so the wait is a full 30 minutes
    // whatever LostLifeTime held before.
    EXPECT_EQ(p.LostLifeTime, DateTimeUtil::Now());
    moveClock(29 * kMinute);
    EXPECT_FALSE(p.isLifeFull());
    moveClock(1 * kMinute);
    EXPECT_EQ(p.getCurrentLife(), 8);
    // Now lies two and a half hours before the loss, which makes the elapsed time negative.
    moveClock(-3 * 3600);
    EXPECT_EQ(p.getCurrentLife(), 8) << "a clock set back neither refills nor takes";
}

TEST_F(PlayerLives, TheLifeAtStakeIsSettledByTheLevelsEnd) {
    struct Case {
        const char* how;
        void (PlayerData::*end)();
        int livesAfter;
    };
    // The two ways to end a level are passed as member pointers, so both run through the same
    // steps and differ only in the lives left.
    for (const Case& c :
         {Case{"won", &PlayerData::gameClearDelLife, 8}, Case{"given up", &PlayerData::gameDelLife, 7}}) {
        SCOPED_TRACE(c.how);
        auto& p = restart().PlayerData;
        p.Life = 8;
        p.gameWillDelLife();
        // Five seconds are far less than a refill period, so no returned life can hide a wrong
        // count.
        moveClock(5);
        (p.*c.end)();
        EXPECT_EQ(p.getCurrentLife(), c.livesAfter);
        // The maximum date-time stands for no life at stake, and either ending must put it back.
        EXPECT_EQ(p.GameLoseLifeTime, DateTime::MaxValue());
        // Without the file the next restart begins with a new record instead of this case's
        // result.
        std::filesystem::remove(file("PlayerData.dat"));
    }

    // The process ends mid-level: the next load takes the life.
    auto& p = restart().PlayerData;
    p.Life = 1;
    p.LostLifeTime = DateTimeUtil::Now();
    p.gameWillDelLife();
    moveClock(5);
    // Neither ending was called, and no Save either: the stake itself has to reach the next load,
    // which settles it as a loss from 1 to 0.
    auto& next = restart().PlayerData;
    EXPECT_EQ(next.Life, 0);
    EXPECT_EQ(next.GameLoseLifeTime, DateTime::MaxValue());
    // With no life left and no unlimited window, a level that costs one life cannot be started.
    EXPECT_FALSE(next.checkLife(1));
}

TEST_F(PlayerLives, UnlimitedWindowCoversEveryLossAndExtends) {
    auto& p = DataMng::Instance().PlayerData;
    p.Life = 0;
    p.LostLifeTime = DateTimeUtil::Now();
    const DateTime start = DateTimeUtil::Now();
    p.addUnlimitedLifeTime(60);
    EXPECT_EQ(p.Life, 8);
    moveClock(10 * kMinute);
    p.addUnlimitedLifeTime(60);
    // The first grant ends at minute 60. The second, made at minute 10, is added to that end and
    // gives 120; counted from the time of the call it would give 70.
    EXPECT_EQ(p.UnlimitedLifeTime, start.AddMinutes(120));
    p.Life = 0;
    // The open window passes the check even with zero lives.
    EXPECT_TRUE(p.checkLife(1));
    p.gameWillDelLife();
    EXPECT_EQ(p.GameLoseLifeTime, DateTime::MaxValue()) << "no life is put at stake";
    p.delLife(1);
    // A loss inside the window takes nothing, so the count stays at 0 rather than dropping to -1.
    EXPECT_EQ(p.Life, 0);
    // Ten of the 120 minutes are gone. The call also has a side effect: it refills the lives, as
    // the next check shows.
    EXPECT_EQ(Quorrel::TimerLogic().getUnlimitedLifeTime(), 110 * 60);
    EXPECT_EQ(p.Life, 8) << "lives are kept full during the window";
}

TEST_F(PiggyBank, DepositsCapAndTheFullFlagLagsOneDeposit) {
    auto& p = DataMng::Instance().PlayerData;
    p.BankCash = 1480;
    p.addBankCash();
    EXPECT_EQ(p.BankCash, 1500);
    // The flag follows the state found before a deposit, so it turns true one deposit after the
    // cap is reached.
    EXPECT_FALSE(p.IsBankCashFull);
    p.addBankCash();
    EXPECT_EQ(p.BankCash, 1500);
    EXPECT_TRUE(p.IsBankCashFull);
    p.Cash = 10;
    p.getBankCash();
    EXPECT_EQ(p.Cash, 1510);
    EXPECT_EQ(p.BankCash, 0);
    EXPECT_TRUE(p.hasGotPiggyBank);
}

TEST_F(PlayerWallet, SpendsCheckBeforeTheyApply) {
    auto& p = DataMng::Instance().PlayerData;
    ASSERT_TRUE(Quorrel::DataMngHelp::SetDefault());
    int redraws = 0;
    auto& bus = Vastrel::EventManager::TavoEventManager::Instance();
    bus.RegisterEventMessage("UpdateCashBar", Vastrel::EventManager::TavoEventHandle::keyed(
                                                  this, "bar", [&](auto*) { ++redraws; }));
    // One coin more than the 200 a new player holds: the spend is refused whole, with no change to
    // the wallet and no redraw.
    EXPECT_FALSE(p.delCash(201));
    EXPECT_EQ(p.Cash, 200);
    EXPECT_EQ(redraws, 0);
    EXPECT_TRUE(p.delCash(60));
    EXPECT_EQ(p.Cash, 140);
    // The displayed amount follows the wallet at once after a spend.
    EXPECT_EQ(Quorrel::FlyCashUI::CurDisplayCash, 140);
    EXPECT_EQ(redraws, 1);
    // The handler refers to the local counter, so it must leave the shared bus before this test
    // returns.
    bus.UnRegisterAllEventMessage();

    p.delItemNum(ItemType::Hint, 1);
    EXPECT_EQ(p.getItemNum(ItemType::Hint), 1);
    p.addItemNum(ItemType::DoubleScore, 30);
    // Double score is kept as time, not as a number of items: adding 30 opens a 30-minute window
    // in OtherData and the item count stays 0.
    EXPECT_EQ(DataMng::Instance().OtherData.DoubleScoreTime, DateTimeUtil::Now().AddMinutes(30));
    EXPECT_EQ(p.getItemNum(ItemType::DoubleScore), 0);
    p.addLevel();
    EXPECT_EQ(events["LevelUp"], 1);
    // The test never calls Save, so the item change has to be stored by the calls above.
    EXPECT_EQ(restart().PlayerData.getItemNum(ItemType::Hint), 1);
}

TEST_F(PlayerIds, IdsAreMadeOnceAndKept) {
    auto& p = DataMng::Instance().PlayerData;
    const std::string id = p.Id();
    EXPECT_EQ(id.size(), 24u);
    EXPECT_FALSE(p.UserId().empty());
    EXPECT_EQ(restart().PlayerData.Id(), id);

    // The first save itself creates both ids, saving inside the save.
    std::filesystem::remove(file("PlayerData.dat"));
    auto& fresh = restart().PlayerData;
    fresh.Save();
    // Decoding the file itself shows that the id is on disk and not just in memory.
    const auto json = Vastrel::Data::StorageHelp::Decode(*engine::Files::read(file("PlayerData.dat")));
    EXPECT_EQ(json["Id"].get<std::string>().size(), 24u);
    EXPECT_EQ(restart().PlayerData.Id(), json["Id"].get<std::string>());
}

TEST_F(PlayerIds, FlagSettersReportChangesButNotWhileLoading) {
    auto& p = DataMng::Instance().PlayerData;
    p.SetIsRated(true);
    // The repeated call changes nothing, which is why SetRated is counted once below.
    p.SetIsRated(true);
    p.SetIsBought(true);
    p.SetIsRemoveAd(true);
    p.Save();
    EXPECT_EQ(events["SetRated"], 1);
    EXPECT_EQ(events["SetBought"], 1);
    EXPECT_EQ(events["SetRemoveAd"], 1);
    auto& back = restart().PlayerData;
    EXPECT_TRUE(back.IsRated() && back.IsBought() && back.IsRemoveAd());
    EXPECT_EQ(events["SetRated"], 1) << "loading stays silent";
}

TEST_F(TimerCountdown, CountdownsAreWholeSecondsAndNeverNegative) {
    Quorrel::TimerLogic timers;
    auto& other = DataMng::Instance().OtherData;
    other.addDoubleScore(1);
    moveClock(0.5);
    // 59.5 seconds remain and the fraction is dropped, not rounded up to 60.
    EXPECT_EQ(timers.getDoubleScoreTime(), 59);
    moveClock(120);
    // The window ended 60.5 seconds ago, yet the countdown stops at 0.
    EXPECT_EQ(timers.getDoubleScoreTime(), 0);
    EXPECT_EQ(timers.getUnlimitedLifeTime(), 0);
    // 90061 seconds are one day, one hour and 61 seconds, and from a day upwards the rest is
    // dropped; 3725 is 1 hour, 2 minutes and 5 seconds; below an hour the hour part is left out.
    for (auto [seconds, text] : {std::pair{90061, "1d 1h"}, {3725, "01:02:05"}, {59, "00:59"}})
        EXPECT_EQ(timers.formatCountdown(seconds), text);
}

TEST_F(OtherSettings, DoubleScoreExtendsOrStartsAgain) {
    auto& other = DataMng::Instance().OtherData;
    other.DoubleScoreTime = DateTimeUtil::Now().AddMinutes(10);
    other.addDoubleScore(30);
    EXPECT_EQ(other.DoubleScoreTime, DateTimeUtil::Now().AddMinutes(40));
    EXPECT_TRUE(other.isDoubleScore());
    moveClock(41 * kMinute);
    EXPECT_FALSE(other.isDoubleScore());
    other.addDoubleScore(30);
    // An expired window starts from now, so the minute since its end is not charged to the new
    // one.
    EXPECT_EQ(other.DoubleScoreTime, DateTimeUtil::Now().AddMinutes(30));
}

TEST_F(OtherSettings, NotificationReportsChangesOnlyOutsideItsLoad) {
    auto& settings = DataMng::Instance().SettingData;
    EXPECT_TRUE(settings.Notification() && settings.Sound && settings.Music && settings.Vibrate);
    settings.SetNotification(false);
    settings.Save();
    EXPECT_EQ(events["SetNotification"], 1);
    auto& back = restart().SettingData;
    EXPECT_FALSE(back.Notification());
    EXPECT_EQ(events["SetNotification"], 1) << "loading stays silent";
    back.SetNotification(true);
    back.SetNotification(true);
    EXPECT_EQ(events["SetNotification"], 2);
}
