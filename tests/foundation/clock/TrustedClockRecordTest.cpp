// The trusted clock's saved reference comes from a file a player can edit or a disk can damage:
// no value in it may stop the game from reading the time.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/testing/Harness.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/clock/NTPLocalTime.h"
#include "foundation/clock/NetworkTime.h"
#include "foundation/data/StorageHelp.h"

namespace {

using engine::testing::Harness;
using Vastrel::DateTime;
using Vastrel::DateTimeUtil;
using Vastrel::NTPLocalTime;
using Vastrel::NTPLocalTimeData;
using Vastrel::Data::StorageHelp;

class TrustedClockRecord : public ::testing::Test {
  protected:
    void SetUp() override {
        wasDebug = DateTimeUtil::IsDebug;
        DateTimeUtil::IsDebug = false;
        StorageHelp::ResetForTest();
    }
    void TearDown() override {
        EXPECT_TRUE(Vastrel::NetworkTime::WaitForWorkers(10));
        DateTimeUtil::IsDebug = wasDebug;
        StorageHelp::ResetForTest();
    }
    bool wasDebug = false;
};

TEST_F(TrustedClockRecord, AnOffsetBeyondACenturyIsADamagedRecord) {
    const int64_t century = NTPLocalTimeData::MaxOffsetSeconds;
    const struct {
        int64_t offset;
        bool damaged;
    } cases[] = {
        {400'000'000'000, true}, {-400'000'000'000, true}, {1'550'000'000'000'000'000, true},
        {century + 1, true},     {-century - 1, true},     {century, false},
        {-century, false},       {-3600, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        Harness h{{.scene = ""}};
        StorageHelp::ResetForTest();
        const int64_t device = h.platform().wallClockMs / 1000, uptime = h.platform().uptime / 1000;
        NTPLocalTimeData saved;
        saved.LastTimestamp = device;
        saved.LastUptime = uptime;
        saved.LastOffset = c.offset;
        saved.Save();
        const auto file = StorageHelp::GetDataFilePath(saved);
        auto aside = file;
        aside += ".bad";

        testing::internal::CaptureStderr();
        NTPLocalTime* clock = NTPLocalTime::Instance();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::filesystem::exists(aside), c.damaged);
        if (c.damaged) {
            EXPECT_NE(
                err.find("NTPLocalTimeData could not be read; its file is kept as NTPLocalTimeData.dat.bad"),
                std::string::npos)
                << err;
            EXPECT_EQ(clock->timeOffset, 0) << "the device clock is trusted as on a first run";
        } else {
            EXPECT_EQ(clock->timeOffset, c.offset);
        }
        DateTime now;
        ASSERT_NO_THROW(now = clock->Now());
        EXPECT_EQ(DateTimeUtil::GetTimeStamp(clock->UtcNow()) / 1000, device - clock->timeOffset);
    }
}

TEST_F(TrustedClockRecord, NowSaturatesWhateverTheOffset) {
    Harness h{{.scene = ""}};
    NTPLocalTime* clock = NTPLocalTime::Instance();
    const struct {
        int64_t offset;
        DateTime utc;
    } cases[] = {
        {1'550'000'000'000'000'000, DateTime::MinValue()},
        {std::numeric_limits<int64_t>::max(), DateTime::MinValue()},
        {-1'550'000'000'000'000'000, DateTime::MaxValue()},
        {std::numeric_limits<int64_t>::min(), DateTime::MaxValue()},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.offset);
        clock->timeOffset = c.offset;
        ASSERT_NO_THROW((void)clock->Now());
        EXPECT_EQ(clock->UtcNow().Ticks(), c.utc.Ticks());
    }
    // A reference whose sums overflow yields no offset rather than a wrapped one.
    clock->data.LastTimestamp = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(clock->getOffset(), 0);
    clock->data.LastTimestamp = 0;
    clock->data.LastUptime = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(clock->getOffset(), 0);
}

}  // namespace
