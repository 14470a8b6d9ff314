#include <gtest/gtest.h>

#include "sdk/device/Haptics.h"
#include "sdk/notify/Notifications.h"

TEST(RecorderLimit, StandInsKeepOnlyTheNewestCalls) {
    sdk::HapticsRecorder haptics;
    const size_t limit = decltype(haptics.played)::limit;
    for (size_t i = 0; i < limit * 2; ++i) haptics.playConstant(0.5f, 0.5f, static_cast<float>(i));
    haptics.playEmphasis(1, 1);
    ASSERT_EQ(haptics.played.size(), limit);
    EXPECT_EQ(haptics.played.front().duration, static_cast<float>(limit + 1));
    EXPECT_EQ(haptics.played.back().kind, "emphasis");

    sdk::NotificationRecorder notifications;
    for (size_t i = 0; i < limit + 10; ++i) notifications.cancelAll();
    notifications.scheduleReminders();
    ASSERT_EQ(notifications.calls.size(), limit);
    EXPECT_EQ(notifications.calls.back(), sdk::NotificationRecorder::Call::ScheduleReminders);
}
