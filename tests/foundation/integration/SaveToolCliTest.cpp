#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cstdio>
#include <fstream>

#include "foundation/data/DataMngHelp.h"
#include "tests/foundation/RecordFixture.h"

namespace {

struct ToolRun {
    int exitCode = -1;
    std::string output;  // standard output and error together
};

// The tool sits beside this test program in the build folder.
ToolRun runSaveTool(const std::filesystem::path& file) {
    const auto tool = std::filesystem::read_symlink("/proc/self/exe").parent_path() / "savetool";
    const std::string command = "'" + tool.string() + "' '" + file.string() + "' 2>&1";
    ToolRun run;
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) return run;
    std::array<char, 4096> buffer{};
    size_t n = 0;
    while ((n = std::fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.output.append(buffer.data(), n);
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

    std::ofstream(file("Foreign.dat")) << "just some text, not a record";
    const ToolRun foreign = runSaveTool(file("Foreign.dat"));
    EXPECT_EQ(foreign.exitCode, 1);
    EXPECT_NE(foreign.output.find("Foreign.dat: cannot decipher"), std::string::npos) << foreign.output;

    const ToolRun missing = runSaveTool(file("Missing.dat"));
    EXPECT_EQ(missing.exitCode, 1);
    EXPECT_NE(missing.output.find("cannot read the file"), std::string::npos) << missing.output;
}
