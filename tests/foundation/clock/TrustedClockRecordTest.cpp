// The trusted clock's saved reference comes from a file a player can edit or a disk can damage:
// no value in it may stop the game from reading the time.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/core/Log.h"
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

// Turns IsDebug off so that reads go through the trusted clock, and resets the storage before and
// after, since the tests save records. The harness is not a member: the table test needs a new one
// for each case, so that Instance creates a clock that loads that case's record.
class TrustedClockRecord : public ::testing::Test {
  protected:
    void SetUp() override {
        wasDebug = DateTimeUtil::IsDebug;
        DateTimeUtil::IsDebug = false;
        StorageHelp::ResetForTest();
    }
    void TearDown() override {
        // Workers get time to end before the flag and the storage they might share are put back.
        EXPECT_TRUE(Vastrel::NetworkTime::WaitForWorkers(10));
        DateTimeUtil::IsDebug = wasDebug;
        StorageHelp::ResetForTest();
    }
    bool wasDebug = false;
};

// Saves one reference per case and then creates the clock. The accepted ranges are: offset from
// -century to century, both included; timestamp from 0 up to but not including end; uptime from 0
// to century, both included. A single value outside them refuses the whole record, which is set
// aside, and the clock starts with offset 0.
TEST_F(TrustedClockRecord, AReferenceOutOfItsRangeIsADamagedRecord) {
    const int64_t century = NTPLocalTimeData::MaxOffsetSeconds, end = NTPLocalTimeData::MaxTimestampSeconds;
    constexpr int64_t kOwn = std::numeric_limits<int64_t>::min();  // the harness's own reading
    const struct {
        int64_t offset;
        const char* refused;  // the member named in the log, nullptr: the record loads
        int64_t timestamp = kOwn;
        int64_t uptime = kOwn;
    } cases[] = {
        {400'000'000'000, "LastOffset"},
        {-400'000'000'000, "LastOffset"},
        {1'550'000'000'000'000'000, "LastOffset"},
        {century + 1, "LastOffset"},
        {-century - 1, "LastOffset"},
        {century, nullptr},
        {-century, nullptr},
        {-3600, nullptr},
        {0, "LastTimestamp", -1},
        {0, "LastTimestamp", end},
        {0, "LastTimestamp", 400'000'000'000},
        {0, "LastTimestamp", -62'000'000'000},
        {0, nullptr, 0, 0},
        {0, nullptr, end - 1, century},
        {0, "LastUptime", kOwn, -1},
        {0, "LastUptime", kOwn, century + 1},
        {0, "LastUptime", kOwn, -400'000'000'000},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.offset << " " << c.timestamp << " " << c.uptime);
        Harness h{{.scene = ""}};
        StorageHelp::ResetForTest();
        // Read before the clock exists, so a record holding these two values says that no time has
        // passed since the reference, and its offset must come back unchanged.
        const int64_t device = h.platform().wallClockMs / 1000, uptime = h.platform().uptime / 1000;
        NTPLocalTimeData saved;
        saved.LastTimestamp = c.timestamp == kOwn ? device : c.timestamp;
        saved.LastUptime = c.uptime == kOwn ? uptime : c.uptime;
        saved.LastOffset = c.offset;
        saved.Save();
        const auto file = StorageHelp::GetDataFilePath(saved);
        // Appending to the path keeps the old extension, which gives NTPLocalTimeData.dat.bad.
        auto aside = file;
        aside += ".bad";
        const bool damaged = c.refused != nullptr;
        // Empties the log kept in memory so that the count below covers this case's load alone.
        engine::Log::clearMemory();

        testing::internal::CaptureStderr();
        NTPLocalTime* clock = NTPLocalTime::Instance();
        const std::string err = testing::internal::GetCapturedStderr();
        EXPECT_EQ(std::filesystem::exists(aside), damaged);
        if (damaged) {
            EXPECT_EQ(engine::Log::count(std::string("DataMng Load Fail: ") + c.refused), 1u);
            EXPECT_NE(
                err.find("NTPLocalTimeData could not be read; its file is kept as NTPLocalTimeData.dat.bad"),
                std::string::npos)
                << err;
            EXPECT_EQ(clock->timeOffset, 0) << "the device clock is trusted as on a first run";
        } else if (c.timestamp == kOwn && c.uptime == kOwn) {
            // A case with its own timestamp or uptime gets an offset that also depends on the
            // distance to the device's readings, so only an unchanged reference can be compared
            // exactly.
            EXPECT_EQ(clock->timeOffset, c.offset);
        }
        DateTime now;
        ASSERT_NO_THROW(now = clock->Now());
        // Holds for refused and loaded records alike: the offset is subtracted, so -3600 puts the
        // trusted time an hour ahead of the device.
        EXPECT_EQ(DateTimeUtil::GetTimeStamp(clock->UtcNow()) / 1000, device - clock->timeOffset);
    }
}

// Sets the offset directly, past the range check of the record. Being subtracted, a huge positive
// offset ends at MinValue and a huge negative one at MaxValue. 1.55e18 seconds fits an int64_t but
// no longer does in milliseconds, and the smallest int64_t has no positive counterpart, so both
// scaling and negation are put to the test.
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
    // Back to a harmless value, so that the uptime alone causes the next overflow.
    clock->data.LastTimestamp = 0;
    clock->data.LastUptime = std::numeric_limits<int64_t>::min();
    EXPECT_EQ(clock->getOffset(), 0);
}

}  // namespace
