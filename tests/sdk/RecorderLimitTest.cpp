#include <gtest/gtest.h>

#include "sdk/device/Haptics.h"
#include "sdk/notify/LocalNotifications.h"

TEST(RecorderLimit, StandInsKeepOnlyTheNewestCalls) {
    sdk::HapticsRecorder haptics;
    const size_t limit = decltype(haptics.played)::limit;
    for (size_t i = 0; i < limit * 2; ++i) haptics.playConstant(0.5f, 0.5f, static_cast<float>(i));
    haptics.playEmphasis(1, 1);
    ASSERT_EQ(haptics.played.size(), limit);
    // The 2 * limit + 1 calls leave room for limit entries, so durations 0 to limit are dropped.
    EXPECT_EQ(haptics.played.front().duration, static_cast<float>(limit + 1));
    EXPECT_EQ(haptics.played.back().kind, "emphasis");

    // Rescheduling an id replaces it, so leaving and returning all day keeps the list bounded.
    sdk::NotificationRecorder notifications;
    // Only three ids take turns, and a rescheduled one moves to the back.
    for (size_t i = 0; i < limit + 10; ++i) notifications.schedule({.id = 20000 + static_cast<int>(i % 3)});
    ASSERT_EQ(notifications.pending().size(), 3u);
    EXPECT_EQ(notifications.pending().back().id, 20000 + static_cast<int>((limit + 9) % 3));
}
