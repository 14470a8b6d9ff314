/*
 * Checks the countdown text of DisplayUtil and several helpers of Util against fixed inputs. The
 * id checks read the device id from a HeadlessPlatform that the test installs as the current one,
 * and the store checks read the "store" setting. Both are process-wide state, so the test takes
 * them back when it has finished.
 */
#include <gtest/gtest.h>

#include <cctype>

#include "engine/core/Settings.h"
#include "engine/platform/HeadlessPlatform.h"
#include "foundation/core/DisplayUtil.h"
#include "foundation/core/Util.h"

using Vastrel::DisplayUtil;
using Vastrel::IapProvider;
using Vastrel::Util;

TEST(Countdown, Texts) {
    struct Case {
        int seconds;
        const char* text;
    };
    // From a day upwards minutes and seconds are dropped: 90061 is 86400 + 3600 + 61 and gives "1d
    // 1h". Negative input counts as zero.
    const Case cases[] = {{59, "00:59"},      {3600, "01:00:00"},  {90061, "1d 1h"},
                          {-5, "00:00"},      {0, "00:00"},        {125, "02:05"},
                          {3725, "01:02:05"}, {86399, "23:59:59"}, {86400, "1d 0h"}};
    for (const auto& c : cases) EXPECT_EQ(DisplayUtil::GetSecondsToSting(c.seconds), c.text) << c.seconds;
}

TEST(Countdown, UtilIdsAndStore) {
    engine::HeadlessPlatform platform(std::filesystem::temp_directory_path());
    platform.info.deviceId = "00000000-0000-0000-0000-000000000000";
    engine::setCurrentPlatform(&platform);
    const std::string id = Util::GetUniqueId();
    EXPECT_EQ(id.size(), 24u);
    for (char c : id)
        EXPECT_TRUE(std::islower(static_cast<unsigned char>(c)) ||
                    std::isdigit(static_cast<unsigned char>(c)))
            << id;

    platform.info.deviceId = "abcd-efgh";
    EXPECT_EQ(Util::GetUniqueId(), "abcd-efgh");
    const std::string uuid = Util::GenUUID();
    EXPECT_EQ(uuid.size(), 24u);
    EXPECT_NE(uuid[4], '-');
    // The platform is a local object, so the global pointer must not outlive it.
    engine::setCurrentPlatform(nullptr);

    // Equal bounds give exactly that length, although the upper bound is otherwise exclusive: (3,
    // 6) gives 3 to 5 characters.
    for (int len : {0, 1, 24}) EXPECT_EQ(Util::GenRandomStr(len, len).size(), size_t(len));
    for (int i = 0; i < 20; ++i) {
        const auto s = Util::GenRandomStr(3, 6);
        EXPECT_GE(s.size(), 3u);
        EXPECT_LT(s.size(), 6u);
    }

    struct StoreCase {
        const char* setting;
        IapProvider expected;
    };
    // An unknown store name falls back to GP, as does a missing setting below.
    for (const auto& c : {StoreCase{"Amazon", IapProvider::Amazon}, StoreCase{"Apple", IapProvider::Apple},
                          StoreCase{"GP", IapProvider::GP}, StoreCase{"bogus", IapProvider::GP}}) {
        engine::Settings::set("store", c.setting);
        EXPECT_EQ(Util::GetIapProvider(), c.expected) << c.setting;
    }
    engine::Settings::remove("store");
    EXPECT_EQ(Util::GetIapProvider(), IapProvider::GP);
}
