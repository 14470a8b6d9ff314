/*
 * Checks when the game asks for an update and when it pays the reward for having updated. The
 * version settings and the store override decide whether an update is suggested, forced or not
 * needed, and the stored show time limits a suggestion to one per calendar day. The reward logic
 * depends on the update logic, since it holds back while an update is asked for. Version 9 is the
 * running build in these tests.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>

#include "daily/UpdateAppLogic.h"
#include "daily/UpdateAppRewardLogic.h"
#include "engine/core/Settings.h"
#include "engine/testing/Harness.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/DataMngHelp.h"
#include "foundation/registry/LogicMng.h"
#include "tests/support/GameTestReset.h"

namespace {

using Quorrel::AppUpdateType;
using Vastrel::DateTime;
using Vastrel::DateTimeKind;

/// A Google Play build with the shipped versions (all 0) unless a test sets some.
class UpdateAppTest : public ::testing::Test {
  protected:
    void SetUp() override {
        Quorrel::GameTestReset::ResetAll();
        h = std::make_unique<engine::testing::Harness>(engine::testing::HarnessOptions{.scene = ""});
        Vastrel::DateTimeUtil::IsDebug = true;
        // The keys written by setVersions belong to this store, so they take effect only while the
        // override says Google Play.
        Vastrel::Util::EditorIapProvider = Vastrel::IapProvider::GP;
        Vastrel::Track::TrackEventMng::Instance().AddEventListener(
            "UpdateVersionReward",
            Vastrel::Track::TrackListener::keyed(this, "spy", [this](Vastrel::Track::TrackEvent& e) {
                ++rewards;
                last = e.ToJson();
            }));
    }
    void TearDown() override {
        Vastrel::Util::EditorIapProvider.reset();
        h.reset();
        Quorrel::GameTestReset::ResetAll();
    }
    // Writes both numbers each time, so a value from an earlier step cannot linger. A 0 asks for
    // nothing.
    static void setVersions(int suggest, int force) {
        engine::Settings::set("versions", {{"GPSuggestVersion", suggest}, {"GPForceVersion", force}});
    }
    void setNow(int y, int m, int d, int hh) {
        h->platform().wallClockMs =
            Vastrel::DateTimeUtil::GetTimeStamp(DateTime(y, m, d, hh, 0, 0, 0, DateTimeKind::Local));
    }
    static Quorrel::UpdateAppLogic& update() { return Quorrel::LogicMng::Instance().UpdateAppLogic; }
    static Quorrel::UpdateAppRewardLogic& reward() {
        return Quorrel::LogicMng::Instance().UpdateAppRewardLogic;
    }
    static Quorrel::OtherData& other() { return Quorrel::DataMng::Instance().OtherData; }

    std::unique_ptr<engine::testing::Harness> h;
    int rewards = 0;
    Vastrel::Data::Json last;
};

TEST_F(UpdateAppTest, TheShippedVersionsNeverAsk) {
    // No test versions are set here, so each store is asked with the shipped numbers.
    for (auto store : {Vastrel::IapProvider::Apple, Vastrel::IapProvider::GP, Vastrel::IapProvider::Amazon}) {
        Vastrel::Util::EditorIapProvider = store;
        EXPECT_EQ(update().GetUpdateType(), AppUpdateType::None);
        EXPECT_FALSE(update().IsNeedUpdate());
        EXPECT_FALSE(update().ShowIfNeeded());
    }
}

TEST_F(UpdateAppTest, ASuggestionAsksOncePerCalendarDayAndAForcedUpdateAlways) {
    setNow(2026, 5, 10, 9);
    setVersions(10, 0);
    EXPECT_EQ(update().GetUpdateType(), AppUpdateType::Update);
    // The first successful call stores the show time, which is why the same call fails right after
    // it.
    EXPECT_TRUE(update().ShowIfNeeded());
    EXPECT_FALSE(update().ShowIfNeeded()) << "the same day";
    EXPECT_TRUE(update().IsNeedUpdate()) << "the day rule does not hide the need";
    // Midnight is just 15 hours after the first showing at 9:00, so it is the new date that counts
    // and not a full day.
    setNow(2026, 5, 11, 0);
    EXPECT_TRUE(update().IsNeedToShow());

    // With the suggestion at 0 the forced number alone is above 9, and two calls in a row on one
    // day both succeed.
    setVersions(0, 10);
    EXPECT_EQ(update().GetUpdateType(), AppUpdateType::ForceUpdate);
    EXPECT_TRUE(update().ShowIfNeeded());
    EXPECT_TRUE(update().ShowIfNeeded()) << "forced: whatever the day";

    // An update needs a number above the build's own: 9 against 9 gives None for both kinds, while
    // 10 above gave one.
    setVersions(9, 9);
    EXPECT_EQ(update().GetUpdateType(), AppUpdateType::None) << "not newer than this build";
    EXPECT_FALSE(update().IsNeedUpdate());
}

TEST_F(UpdateAppTest, AnOldSaveGetsTheRewardOnceButNeverANewPlayerOrWhileAnUpdateIsAsked) {
    Quorrel::DataMngHelp::SetDefault();  // the first start of a new player
    EXPECT_FALSE(reward().IsNeedToShow()) << "a new player is marked with this version";

    // A mark of 0 turns the new player into an old save that has not been rewarded.
    other().UpdateRewardAppVersion = 0;
    setVersions(10, 0);
    // The refused call must not set the mark, or the same call would fail once the versions are
    // back at 0.
    EXPECT_FALSE(reward().ShowIfNeeded()) << "an update is asked for";
    setVersions(0, 0);
    EXPECT_TRUE(reward().ShowIfNeeded());
    // The mark is written when the reward is shown, before Collect is called, so a second showing
    // is refused even though nothing has been paid yet.
    EXPECT_EQ(other().UpdateRewardAppVersion, 9);
    EXPECT_FALSE(reward().ShowIfNeeded());

    auto& player = Quorrel::DataMng::Instance().PlayerData;
    const int before = player.Cash;
    // Collect returns the amount it pays, so the result, the balance and the event must all agree
    // on 100.
    EXPECT_EQ(reward().Collect(), 100);
    EXPECT_EQ(player.Cash - before, 100);
    EXPECT_EQ(rewards, 1);
    EXPECT_EQ(last["RewardCash"], 100);
}

}  // namespace
