/*
 * Checks that a start clears the temporary files of killed saves by their names and touches
 * nothing else in the data folder, and that a normal save leaves none behind. The tests plant
 * files with touch(), restart, and compare listings of the folder taken with names().
 */
#include <unistd.h>

#include <fstream>
#include <set>
#include <string>

#include "foundation/data/DataMngHelp.h"
#include "tests/foundation/RecordFixture.h"

using Quorrel::DataMng;
using Quorrel::DataMngHelp;

namespace {

class StaleTemporaryFiles : public testrecords::RecordTest {
  protected:
    std::set<std::string> names() const {
        std::set<std::string> out;
        for (const auto& e : std::filesystem::directory_iterator(harness->platform().dataFolder()))
            out.insert(e.path().filename().string());
        return out;
    }
    void touch(const std::string& name) const { std::ofstream(file(name), std::ios::binary) << "partial"; }
};

}  // namespace

TEST_F(StaleTemporaryFiles, KilledSavesLeaveNothingAfterTheNextStart) {
    ASSERT_TRUE(DataMngHelp::SetDefault());
    DataMng::Instance().PlayerData.addCash(7);
    const auto cash = DataMng::Instance().PlayerData.Cash;
    const std::string own = std::to_string(::getpid());
    // Digits right after .dat.tmp or .write-probe mark a file as stale. With process id 4321 the
    // first name ends in .tmp43210, so beginning with the running process's own id does not
    // protect it.
    const std::set<std::string> stale = {"PlayerData.dat.tmp" + own + "0", "OtherData.dat.tmp1",
                                         "SettingData.dat.tmp4194304", ".write-probe77"};
    // Near misses: no digits, a letter after the digits, no .dat, nothing before .dat, or
    // something in front of .write-probe.
    const std::set<std::string> kept = {"notes.tmp",         "PlayerData.dat.bad",   "PlayerData.dat.tmp",
                                        "PlayerData.tmp123", "PlayerData.dat.tmp1x", ".dat.tmp12",
                                        ".write-probe",      ".write-probe7x",       "x.write-probe7"};
    for (const auto& n : stale) touch(n);
    for (const auto& n : kept) touch(n);
    const auto before = names();

    auto& data = restart();
    EXPECT_EQ(data.PlayerData.Cash, cash);
    const auto after = names();
    for (const auto& n : stale) EXPECT_FALSE(after.contains(n)) << n << " is a stale temporary file";
    for (const auto& n : kept) EXPECT_TRUE(after.contains(n)) << n << " is not the saves' own temporary file";
    std::set<std::string> expected = before;
    for (const auto& n : stale) expected.erase(n);
    // Comparing whole sets also catches a record file that vanished or a new file that the restart
    // left.
    EXPECT_EQ(after, expected) << "the records are untouched";
}

TEST_F(StaleTemporaryFiles, ASaveLeavesOnlyTheRecordFile) {
    auto& data = DataMng::Instance();
    data.PlayerData.addCash(3);
    for (const auto& n : names()) {
        EXPECT_TRUE(n.ends_with(".dat")) << n;
        EXPECT_EQ(n.find(".tmp"), std::string::npos) << n;
    }
    // Without this, the loop above would pass on an empty folder.
    EXPECT_TRUE(names().contains("PlayerData.dat"));
    EXPECT_EQ(restart().PlayerData.Cash, 3);
}
