/*
 * Checks the double-score window and the notification switch, moving the test clock instead of
 * waiting and counting events by name.
 */
#include "foundation/data/DataMngHelp.h"
#include "tests/foundation/RecordFixture.h"

using Quorrel::DataMng;
using Vastrel::DateTimeUtil;

namespace {

class OtherSettings : public testrecords::RecordTest {};

constexpr double kMinute = 60;

}  // namespace

TEST_F(OtherSettings, DoubleScoreExtendsOrStartsAgain) {
    auto& other = DataMng::Instance().OtherData;
    other.DoubleScoreTime = DateTimeUtil::Now().AddMinutes(10);
    other.addDoubleScore(30);
    // The window still had 10 minutes to run, so 30 more are added to its end.
    EXPECT_EQ(other.DoubleScoreTime, DateTimeUtil::Now().AddMinutes(40));
    EXPECT_TRUE(other.isDoubleScore());
    moveClock(41 * kMinute);
    EXPECT_FALSE(other.isDoubleScore());
    other.addDoubleScore(30);
    // The old window ended a minute ago; counting from that end would give only 29 minutes.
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
    // Setting the value it already has raises no event, so two calls move the count from 1 to 2.
    back.SetNotification(true);
    EXPECT_EQ(events["SetNotification"], 2);
}
