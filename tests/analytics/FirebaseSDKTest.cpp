/*
 * Tests how the service wrapper starts and when it lets calls through to the recorders. A start
 * first runs a check that is answered on a later frame; calls made meanwhile are held, then sent
 * on success or dropped on failure. Tests steer the check through the recorder's control and step
 * the harness to let it finish.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "analytics/FirebaseSDK.h"
#include "foundation/core/Util.h"
#include "sdk/analytics/MobileAnalytics.h"
#include "tests/analytics/AnalyticsFixture.h"

namespace {

using analyticstest::Json;
using Quorrel::FirebaseSDK;
using Answer = sdk::MobileAnalyticsRecorder::CheckAnswer;

class FirebaseSDKTest : public analyticstest::MobileAnalyticsTest {
  protected:
    bool start() {
        auto init = FirebaseSDK::Init();
        harness->step(3);
        EXPECT_TRUE(init.done());
        // result() is read only for a finished task; an unfinished one counts as a failed start.
        return init.done() && init.result();
    }
};

TEST_F(FirebaseSDKTest, AmazonAnswersFalseAtOnceAndNothingReachesTheServices) {
    Vastrel::Util::EditorIapProvider = Vastrel::IapProvider::Amazon;
    auto init = FirebaseSDK::Init();
    ASSERT_TRUE(init.done()) << "no waiting";
    EXPECT_FALSE(init.result());
    FirebaseSDK::Instance().Analytics.SetUserProperty("Level", 3);
    FirebaseSDK::Instance().Crashlytics.SetCustomKey("Screen", "MainUI");
    // Gives held calls the chance to go out, so the empty records below mean they were dropped.
    harness->step(3);
    EXPECT_EQ(mobile->checks, 0);
    EXPECT_TRUE(sdk::AnalyticsRecord::callsOf("mobile").empty());
    EXPECT_TRUE(sdk::AnalyticsRecord::callsOf("crash").empty());
}

TEST_F(FirebaseSDKTest, FirstInstallSetsFivePropertiesThenOnlyTheVersion) {
    ASSERT_TRUE(start());
    const int64_t firstOpen = FirebaseSDK::Instance().LocalData.FirstOpenTime;
    ASSERT_NE(firstOpen, 0);
    EXPECT_EQ(userProperties(),
              (std::vector<std::string>{"InstallVersion=9", "FirstOpenTime=" + std::to_string(firstOpen),
                                        "Level=0", "Dollar=0", "Version=9"}));
    EXPECT_EQ(sdk::AnalyticsRecord::callsOf("mobile").front().call, "setCollectionEnabled");

    sdk::AnalyticsRecord::clear();
    // Blanks the copy in memory, so the second start has to bring the first-open time back from
    // what was stored.
    FirebaseSDK::Instance().LocalData = {};
    ASSERT_TRUE(start());
    EXPECT_EQ(userProperties(), (std::vector<std::string>{"Version=9"}));
    EXPECT_EQ(FirebaseSDK::Instance().LocalData.FirstOpenTime, firstOpen);
}

TEST_F(FirebaseSDKTest, CallsDuringTheCheckWaitForItsAnswer) {
    auto init = FirebaseSDK::Init();
    FirebaseSDK::Instance().Analytics.SetCurrentScreen("ShopUI", "ShopUI");
    EXPECT_TRUE(sdk::AnalyticsRecord::callsOf("mobile").empty()) << "queued while the check runs";
    harness->step(3);
    int screens = 0;
    // The start records calls of its own, so only logEvent entries are counted.
    for (const auto& c : sdk::AnalyticsRecord::callsOf("mobile"))
        if (c.call == "logEvent") {
            ++screens;
            EXPECT_EQ(c.args,
                      Json({{"name", "screen_view"},
                            {"parameters", {{"screen_name", "ShopUI"}, {"screen_class", "ShopUI"}}}}));
        }
    EXPECT_EQ(screens, 1);

    sdk::AnalyticsRecord::clear();
    // Has to be set before Init() begins the next check.
    mobile->control.check = Answer::Unavailable;
    auto failing = FirebaseSDK::Init();
    FirebaseSDK::Instance().Analytics.LogEvent("level_up");
    harness->step(3);
    ASSERT_TRUE(failing.done());
    EXPECT_FALSE(failing.result());
    EXPECT_TRUE(sdk::AnalyticsRecord::callsOf("mobile").empty()) << "dropped after a failed check";
}

TEST_F(FirebaseSDKTest, OnlyTheNonEmptyGroupsInKeyOrder) {
    // Group 2 stands first in the text and group 1 is empty, so G0, G2 shows both the sorting and
    // the skipping.
    deliverRemote(R"({"ABTest2Group": "G2", "ABTest0Group": "G0", "ABTest1Group": ""})");
    EXPECT_EQ(FirebaseSDK::GetABTestGroups(), (std::vector<std::string>{"G0", "G2"}));
}

}  // namespace
