/*
 * Follows text that is not plain ASCII, or not even valid UTF-8, from the device id and an event
 * field into ids, records and files, and checks what a failed save or load says on standard error.
 * The tests set the device id on the harness's platform before they ask for an id derived from it,
 * then restart and compare what was read back. Standard error is captured only around the calls
 * whose messages matter.
 */
#include <fstream>
#include <stdexcept>

#include "foundation/analytics/TrackEvent.h"
#include "foundation/core/Util.h"
#include "tests/foundation/RecordFixture.h"

using Quorrel::DataMng;
using Vastrel::Util;
using Vastrel::Data::StorageHelp;

namespace {

class RecordText : public testrecords::RecordTest {
  protected:
    void setDeviceId(const std::string& id) { harness->platform().info.deviceId = id; }
};

/// An event carrying a text from outside.
class NamedTrackEvent : public Vastrel::Track::TrackEventOf<NamedTrackEvent> {
  public:
    NamedTrackEvent() : TrackEventOf("Named") {}
    std::string Name;

    template <class V>
    void jsonFields(V& v) {
        // This member hides the base one of the same name, so the base fields are visited only
        // because of this call.
        TrackEvent::jsonFields(v);
        v.field("Name", Name);
    }
};

// Explicit ranges do not depend on the locale and are well defined for the negative char values of
// non-ASCII bytes. An empty string passes, so the caller checks the size first.
bool isAsciiAlnum(const std::string& s) {
    for (char c : s)
        if (!((c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'))) return false;
    return true;
}

const std::string kInvalid = "caf\xE9 \xC3(";       // Latin-1 é, then a cut-off UTF-8 pair
const std::string kReplaced = "caf\uFFFD \uFFFD(";  // each bad byte becomes U+FFFD

}  // namespace

TEST_F(RecordText, PlayerIdsOnAHostWithAccentsAreAsciiAndSave) {
    setDeviceId("desktop-café-büro");
    for (int i = 0; i < 200; ++i) {
        const std::string id = Util::GenUUID();
        ASSERT_EQ(id.size(), 24u);
        ASSERT_TRUE(isAsciiAlnum(id)) << id;
    }
    for (int run = 0; run < 20; ++run) {
        auto& p = restart().PlayerData;
        p.SetId("");
        const std::string id = p.Id();
        // The cash differs in each run, from 100 to 119, so a file left from the run before cannot
        // pass.
        p.Cash = 100 + run;
        p.Save();
        auto& next = restart().PlayerData;
        ASSERT_EQ(next.Id(), id);
        ASSERT_EQ(next.Cash, 100 + run);
    }
}

TEST_F(RecordText, InvalidBytesInARecordOrAnEventAreReplacedNotFatal) {
    testing::internal::CaptureStderr();
    setDeviceId(kInvalid);
    auto& p = DataMng::Instance().PlayerData;
    p.SetUserId("");
    // In memory the bad bytes stay as they came; the replacement shows only after the save and
    // restart below.
    EXPECT_EQ(p.UserId(), kInvalid);
    p.Cash = 4321;
    p.Save();
    EXPECT_NO_THROW(DataMng::Instance().GetAllData());
    NamedTrackEvent e;
    e.Name = kInvalid;
    EXPECT_NO_THROW(e.Trigger());
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("could not be saved"), std::string::npos) << err;

    auto& next = restart().PlayerData;
    EXPECT_EQ(next.Cash, 4321);
    EXPECT_EQ(next.UserId(), kReplaced);
}

TEST_F(RecordText, AFailedSaveAndAFileKeptAsideAreReportedByNameOnly) {
    auto& p = DataMng::Instance().PlayerData;
    // An unusual number, so that finding it in the message could only mean that the record's
    // content was printed.
    p.Cash = 987654;
    StorageHelp::BeforeRenameForTest = [] { throw std::runtime_error("disk full"); };
    testing::internal::CaptureStderr();
    p.Save();
    std::string err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("PlayerData could not be saved"), std::string::npos) << err;
    EXPECT_EQ(err.find("987654"), std::string::npos) << err;
    StorageHelp::BeforeRenameForTest = nullptr;

    // The only save so far in this test failed, so there may be no file yet; opening the stream
    // creates it.
    std::ofstream(file("PlayerData.dat"), std::ios::trunc) << "secret-garbage";
    testing::internal::CaptureStderr();
    restart();
    err = testing::internal::GetCapturedStderr();
    EXPECT_NE(err.find("PlayerData could not be read; its file is kept as PlayerData.dat.bad"),
              std::string::npos)
        << err;
    EXPECT_EQ(err.find("secret-garbage"), std::string::npos) << err;
    EXPECT_TRUE(std::filesystem::exists(file("PlayerData.dat.bad")));
}
