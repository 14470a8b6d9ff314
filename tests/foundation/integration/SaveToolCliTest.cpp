/*
 * Runs the save tool as a separate process on record files and judges it by its exit code and
 * printed text. The records are first written by the game's own classes, so the tool has to read
 * what the game really saves. After a change, a second run without options shows what the file now
 * holds, as the first run's output alone would not prove that anything was stored.
 */
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "analytics/FirebaseLocalData.h"
#include "analytics/TAData.h"
#include "analytics/TAPropertyTracker.h"
#include "foundation/clock/NTPLocalTimeData.h"
#include "foundation/config/RemoteConfigClient.h"
#include "foundation/data/DataMngHelp.h"
#include "tests/foundation/RecordFixture.h"

namespace {

// An exitCode of -1 means that the pipe could not be opened or that the tool did not exit
// normally. The tests expect 0 or 1, so -1 fails them.
struct ToolRun {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// The tool sits beside this test program in the build folder.
ToolRun runSaveTool(const std::filesystem::path& file, const std::string& options = "") {
    // Resolving the running program's own link makes the lookup independent of the working
    // directory.
    const auto tool = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "savetool";
    // The options go in unquoted so that the shell splits them into separate arguments; a value
    // that needs quoting brings its own quotes. The paths are in single quotes, so they may hold
    // spaces but no single quote. popen captures standard output alone, hence the redirection.
    const std::string command = "'" + tool.string() + "' " + options + " '" + file.string() + "' 2>&1";
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
    // The output is read to its end first, because a tool still writing to a closed pipe would be
    // cut off. pclose then waits for the process and returns a wait status, not the exit code:
    // exit code 1 arrives as 256 on Linux and must be unpacked.
    const int status = ::pclose(pipe);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

class SaveToolCli : public testrecords::RecordTest {};

}  // namespace

TEST_F(SaveToolCli, PrintsARecordAndRefusesAForeignFile) {
    Quorrel::DataMng::Instance();
    ASSERT_TRUE(Quorrel::DataMngHelp::SetDefault());
    const ToolRun good = runSaveTool(file("PlayerData.dat"));
    EXPECT_EQ(good.exitCode, 0) << good.output;
    EXPECT_NE(good.output.find("\"Cash\": 200"), std::string::npos) << good.output;
    EXPECT_NE(good.output.find("\n  \"Version\": 2,\n"), std::string::npos) << "indented JSON";

    // The temporary stream closes at the end of this statement, so the text is on disk before the
    // tool opens the file.
    std::ofstream(file("Foreign.dat")) << "just some text, not a record";
    const ToolRun foreign = runSaveTool(file("Foreign.dat"));
    EXPECT_EQ(foreign.exitCode, 1);
    EXPECT_NE(foreign.output.find("Foreign.dat: cannot decipher"), std::string::npos) << foreign.output;

    // A missing file gives the same exit code as a foreign one, so the message has to tell the two
    // apart.
    const ToolRun missing = runSaveTool(file("Missing.dat"));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("cannot read the file"), std::string::npos) << missing.output;
}

TEST_F(SaveToolCli, SetChangesTopLevelFieldsThroughTheRecordAndRefusesUnknownOnes) {
    Quorrel::DataMng::Instance();
    ASSERT_TRUE(Quorrel::DataMngHelp::SetDefault());
    const auto player = file("PlayerData.dat");
    const ToolRun set = runSaveTool(player, "--set Cash=250 --set IsRemoveAd=true");
    EXPECT_EQ(set.exitCode, 0) << set.output;
    EXPECT_NE(set.output.find("\"Cash\": 250"), std::string::npos) << set.output;
    const ToolRun print = runSaveTool(player);
    EXPECT_NE(print.output.find("\"Cash\": 250"), std::string::npos) << print.output;
    EXPECT_NE(print.output.find("\"IsRemoveAd\": true"), std::string::npos) << print.output;
    // Drops the instance made before the tool ran; otherwise the next check could see the old Cash
    // of 200 held in memory.
    Quorrel::DataMng::ResetForTest();
    EXPECT_EQ(Quorrel::DataMng::Instance().PlayerData.Cash, 250) << "the game reads the file";

    struct Case {
        const char* options;
        const char* named;
    };
    // The second and third cases differ in kind: bare lots is not JSON at all, while the shell
    // passes on "lots" with its double quotes, which is valid JSON of the wrong type for Cash.
    const Case refused[] = {{"--set Bogus=1", "unknown field Bogus"},
                            {"--set Cash=lots", "the value of Cash is not JSON"},
                            {"--set 'Cash=\"lots\"'", "Cash"},
                            {"--set =1", "NAME=VALUE"}};
    for (const auto& c : refused) {
        const ToolRun bad = runSaveTool(player, c.options);
        EXPECT_EQ(bad.exitCode, 1) << c.options << bad.output;
        EXPECT_NE(bad.output.find(c.named), std::string::npos) << bad.output;
    }
    EXPECT_NE(runSaveTool(player).output.find("\"Cash\": 250"), std::string::npos) << "nothing was written";
    const ToolRun other = runSaveTool(file("Foreign.dat"), "--set Cash=1");
    EXPECT_EQ(other.exitCode, 1);
}

TEST_F(SaveToolCli, SetReachesEveryRecordItPrints) {
    Vastrel::NTPLocalTimeData{}.Save();
    Quorrel::FirebaseLocalData{}.Save();
    Quorrel::RemoteConfigClient::RemoteConfigLocalData{}.Save();
    Quorrel::TAData{}.Save();
    Quorrel::TAPropertyTracker::TAPropertyLocalData{}.Save();
    struct Case {
        const char* record;
        const char* set;
        const char* shown;
    };
    // The CountryCode value is wrapped in single quotes so that the shell leaves the JSON string's
    // double quotes in place.
    const Case cases[] = {
        {"NTPLocalTimeData", "LastOffset=5", "\"LastOffset\": 5"},
        {"FirebaseLocalData", "FirstOpenTime=1234", "\"FirstOpenTime\": 1234"},
        {"RemoteConfigLocalData", "InstallVersion=9", "\"InstallVersion\": 9"},
        {"TAData", "'CountryCode=\"GB\"'", "\"CountryCode\": \"GB\""},
        {"TAPropertyLocalData", "IsLogConversionData=true", "\"IsLogConversionData\": true"}};
    for (const auto& c : cases) {
        const auto record = file(std::string(c.record) + ".dat");
        const ToolRun set = runSaveTool(record, std::string("--set ") + c.set);
        EXPECT_EQ(set.exitCode, 0) << c.record << ": " << set.output;
        const ToolRun print = runSaveTool(record);
        EXPECT_NE(print.output.find(c.shown), std::string::npos) << c.record << ": " << print.output;
    }
    // The record's own bound still holds for the tool.
    const ToolRun bound = runSaveTool(file("NTPLocalTimeData.dat"), "--set LastOffset=9000000000000");
    EXPECT_EQ(bound.exitCode, 1) << bound.output;
    // The 5 stored by the loop above must survive the refused value, so this check depends on the
    // loop having run first.
    EXPECT_NE(runSaveTool(file("NTPLocalTimeData.dat")).output.find("\"LastOffset\": 5"), std::string::npos);
}
