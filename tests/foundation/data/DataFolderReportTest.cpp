/*
 * Checks what happens when records are opened under a folder that cannot be written, and under one
 * that can. Each test points a harness at a folder, captures stderr around the use of DataMng and
 * searches the captured text. DataMng and StorageHelp are shared by the whole process, so the
 * fixture resets both before and after each test.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/testing/Harness.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/StorageHelp.h"

using Quorrel::DataMng;

namespace {

/// The data folder lies below a regular file: no one can write there, not even root.
class DataFolderReport : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ofstream(blocker) << "a file, not a folder";
        Vastrel::DateTimeUtil::IsDebug = true;
        Vastrel::Data::StorageHelp::ResetForTest();
        DataMng::ResetForTest();
    }
    // The singletons go before the harness they were opened under, and the blocking file goes
    // last.
    void TearDown() override {
        DataMng::ResetForTest();
        Vastrel::Data::StorageHelp::ResetForTest();
        harness.reset();
        std::filesystem::remove(blocker);
    }
    void open(const std::filesystem::path& folder) {
        harness = std::make_unique<engine::testing::Harness>(
            engine::testing::HarnessOptions{.scene = "", .folder = folder});
    }

    // The process id in the name keeps test programs running side by side from using the same
    // file.
    std::filesystem::path blocker =
        std::filesystem::temp_directory_path() / ("quorrel-blocker-" + std::to_string(::getpid()));
    std::unique_ptr<engine::testing::Harness> harness;
};

}  // namespace

TEST_F(DataFolderReport, AnUnwritableFolderIsReportedOnceAndThePlayGoesOn) {
    open(blocker);
    testing::internal::CaptureStderr();
    auto& player = DataMng::Instance().PlayerData;
    player.addLife(-1);
    player.Save();
    DataMng::ResetForTest();  // the in-process restart
    auto& again = DataMng::Instance().PlayerData;
    again.addLife(-2);
    const std::string err = testing::internal::GetCapturedStderr();

    // The new instance starts from 8 lives, so taking 2 leaves 6; had the earlier loss been
    // stored, 5 would remain.
    EXPECT_EQ(again.Life, 6);
    const std::string report = "the data folder " + (blocker / "data").string() + " cannot be written";
    const size_t first = err.find(report);
    EXPECT_NE(first, std::string::npos) << err;
    // The second search starts one character past the first hit, so it would find a repeat caused
    // by the restart.
    EXPECT_EQ(err.find(report, first + 1), std::string::npos) << "reported twice: " << err;
}

TEST_F(DataFolderReport, AWritableFolderIsNotReportedAndLeftAsItWas) {
    const auto folder = blocker.string() + "-folder";
    std::filesystem::create_directories(folder);
    open(folder);
    testing::internal::CaptureStderr();
    DataMng::Instance();
    const std::string err = testing::internal::GetCapturedStderr();
    EXPECT_EQ(err.find("cannot be written"), std::string::npos) << err;
    // directory_iterator throws on a folder that does not exist, so the loop also demands that
    // data has been created by now.
    for (const auto& e : std::filesystem::directory_iterator(std::filesystem::path(folder) / "data"))
        EXPECT_EQ(e.path().filename().string().find("probe"), std::string::npos) << e.path();
    // Released here so that the folder is removed only after the harness is done with it; the
    // reset in TearDown then finds an empty pointer.
    harness.reset();
    std::filesystem::remove_all(folder);
}
