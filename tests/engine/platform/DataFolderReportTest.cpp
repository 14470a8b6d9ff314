/*
 * Runs engines on writable and unwritable data folders while stderr is captured, then searches the
 * text for the complaint.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/testing/Harness.h"

namespace {

/// A data folder below a regular file: no one can write there, not even root.
class UnwritableDataFolder : public ::testing::Test {
  protected:
    // The temporary stream closes at the end of the statement, so the blocking file is complete
    // before the test starts.
    void SetUp() override { std::ofstream(blocker) << "a file, not a folder"; }
    void TearDown() override { std::filesystem::remove(blocker); }

    std::filesystem::path blocker =
        std::filesystem::temp_directory_path() / ("quorrel-blocker-" + std::to_string(::getpid()));
};

}  // namespace

TEST_F(UnwritableDataFolder, IsReportedOnceAndTheEngineStillRuns) {
    testing::internal::CaptureStderr();
    // Two engines start in turn on the same folder, and the second must not repeat the report.
    for (int run = 0; run < 2; ++run) {
        engine::testing::Harness h({.scene = "", .folder = blocker});
        h.step(3);
    }
    const std::string err = testing::internal::GetCapturedStderr();
    const std::string report = "the data folder " + (blocker / "data").string() + " cannot be written";
    const size_t first = err.find(report);
    EXPECT_NE(first, std::string::npos) << err;
    // If the first search found nothing, first + 1 wraps round to 0 and this search simply covers
    // the whole text again.
    EXPECT_EQ(err.find(report, first + 1), std::string::npos) << "reported twice: " << err;
}

TEST(WritableDataFolder, IsNotReported) {
    testing::internal::CaptureStderr();
    engine::testing::Harness h({.scene = ""});
    h.step();
    EXPECT_EQ(testing::internal::GetCapturedStderr().find("cannot be written"), std::string::npos);
}
