/*
 * Checks the rules for when the tracking pre-prompt, its widget and its reward are due. The
 * answers depend on the player's level and flags, the recorder's needed and status fields and the
 * clock, so a test sets these and then asks the logic object. Payment is checked twice, in the
 * player's balance and in the reward event that a listener catches.
 */
#include <gtest/gtest.h>

#include <memory>

#include "daily/AllowTrackingLogic.h"
#include "engine/testing/Harness.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "sdk/tracking/TrackingPrompt.h"
#include "tests/support/GameTestReset.h"

namespace {

using Vastrel::DateTime;
using Vastrel::DateTimeKind;

/// Fresh records, a clock the test sets and a recorder in place of the permission service.
class TrackingTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Quorrel::GameTestReset::ResetAll();
        h = std::make_unique<engine::testing::Harness>(engine::testing::HarnessOptions{.scene = ""});
        Vastrel::DateTimeUtil::IsDebug = true;
        prompt = sdk::TrackingPromptRecorder::install();
        // The callback writes into this fixture through its captured pointer, so it must not be
        // called once the fixture is gone.
        Vastrel::Track::TrackEventMng::Instance().AddEventListener(
            "ATTReward",
            Vastrel::Track::TrackListener::keyed(this, "spy", [this](Vastrel::Track::TrackEvent& e) {
                ++rewards;
                last = e.ToJson();
            }));
    }
    void TearDown() override {
        h.reset();
        Quorrel::GameTestReset::ResetAll();
    }
    // Sets the wall clock to a full hour in local time, because the rule under test counts local
    // calendar days.
    void setNow(int y, int m, int d, int hh) {
        h->platform().wallClockMs =
            Vastrel::DateTimeUtil::GetTimeStamp(DateTime(y, m, d, hh, 0, 0, 0, DateTimeKind::Local));
    }
    static Quorrel::AllowTrackingLogic& logic() { return Quorrel::LogicMng::Instance().AllowTrackingLogic; }
    static Quorrel::PlayerData& player() { return Quorrel::DataMng::Instance().PlayerData; }

    std::unique_ptr<engine::testing::Harness> h;
    std::shared_ptr<sdk::TrackingPromptRecorder> prompt;
    int rewards = 0;
    Vastrel::Data::Json last;
};

TEST_F(TrackingTest, ADeviceThatDoesNotAskNeverShowsAnything) {
    // Level 40 and the set flag remove the other reasons for a refusal, which leaves the device
    // that does not ask.
    player().Level = 40;
    player().HasSetTracking = true;
    EXPECT_FALSE(logic().isShowWidget());
    EXPECT_FALSE(logic().checkPopAllowTracking());
    EXPECT_FALSE(logic().checkPopAllowTrackingReward()) << "status 0 is not a grant";
}

TEST_F(TrackingTest, ADeviceThatAsksShowsFromLevelFifteenEveryThirdCalendarDay) {
    prompt->needed = true;
    // The late hour separates calendar days from elapsed time. From 10 May 23:00 to 13 May 00:00
    // is just 49 hours, yet the prompt is due again because the date is three days later; 48
    // hours, on 12 May, are not enough.
    setNow(2026, 5, 10, 23);
    player().Level = 14;
    EXPECT_FALSE(logic().checkPopAllowTracking());
    player().Level = 15;
    ASSERT_TRUE(logic().checkPopAllowTracking()) << "never shown before";
    // Showing is what records the date that the later checks count from; checkPopAllowTracking
    // alone did not use up the turn.
    logic().Show();
    EXPECT_TRUE(player().HasPopTracking);
    setNow(2026, 5, 12, 23);
    EXPECT_FALSE(logic().checkPopAllowTracking()) << "day D + 2";
    setNow(2026, 5, 13, 0);
    EXPECT_TRUE(logic().checkPopAllowTracking()) << "day D + 3";
    EXPECT_TRUE(logic().isShowWidget());
}

TEST_F(TrackingTest, TheGrantedRewardIsGivenOnce) {
    player().Level = 15;
    player().HasSetTracking = true;
    // Having an answer is not enough: status 2 is not the grant, so no reward is due.
    prompt->status = 2;
    EXPECT_FALSE(logic().checkPopAllowTrackingReward());
    prompt->status = sdk::TrackingPrompt::Authorized;
    EXPECT_TRUE(logic().checkPopAllowTrackingReward());

    const int cash = player().Cash;
    const int hints = player().getItemNum(Quorrel::ItemType::Hint);
    const int shuffles = player().getItemNum(Quorrel::ItemType::Shuffle);
    logic().setRewardToPlayer();
    // The second call must change nothing: the cash grows by 150 and not 300, and one event is
    // sent.
    logic().setRewardToPlayer();
    EXPECT_EQ(player().Cash - cash, 150);
    EXPECT_EQ(player().getItemNum(Quorrel::ItemType::Hint) - hints, 2);
    EXPECT_EQ(player().getItemNum(Quorrel::ItemType::Shuffle) - shuffles, 1);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(last["RewardCash"], 150);
    EXPECT_EQ(last["HintNum"], 2);
    EXPECT_EQ(last["GridNum"], 0);
    EXPECT_EQ(last["Shuffle"], 1);
    // The permission is still Authorized here, so it is the recorded payment that stops the
    // reward.
    EXPECT_FALSE(logic().checkPopAllowTrackingReward());
    EXPECT_FALSE(logic().isShowWidget());
}

}  // namespace
