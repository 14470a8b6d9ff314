#include <gtest/gtest.h>

#include "engine/testing/Harness.h"
#include "foundation/clock/SystemUptime.h"

using engine::testing::Harness;
using Vastrel::SystemUptime;

TEST(SystemUptime, WholeSecondsSinceBootOrMinusOneWhenUnreadable) {
    Harness h({.scene = ""});
    h.platform().uptime = 1999;
    EXPECT_EQ(SystemUptime::GetSysUptime(), 1);
    h.platform().uptime = 86'400'000;
    EXPECT_EQ(SystemUptime::GetSysUptime(), 86'400);
    // A moved device clock leaves the uptime alone; a reboot starts it again.
    h.jump(3600, /*uptimeToo=*/false);
    EXPECT_EQ(SystemUptime::GetSysUptime(), 86'400);
    h.platform().uptimeAvailable = false;
    EXPECT_EQ(SystemUptime::GetSysUptime(), -1);
}
