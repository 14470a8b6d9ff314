/*
 * Checks three things: the shipped theme table loads and serves its first row, the chosen-theme
 * record defaults to that same row, and the record stays out of the cloud bundle. The fixture
 * calls ResetAll before and after a test because the tables and data are reached through
 * process-wide accessors.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/testing/Harness.h"
#include "foundation/data/DataMng.h"
#include "foundation/tables/GameTable.h"
#include "tests/support/GameTestReset.h"
#include "ui/ThemeData.h"
#include "ui/ThemeTable.h"

namespace {

class ThemeTableTest : public ::testing::Test {
  protected:
    // The harness is a member, so it is built before SetUp runs and still stands when TearDown
    // resets.
    void SetUp() override { Quorrel::GameTestReset::ResetAll(); }
    void TearDown() override { Quorrel::GameTestReset::ResetAll(); }
    engine::testing::Harness h{{.scene = ""}};
};

TEST_F(ThemeTableTest, TheShippedTableServesTheWildflowersThemeAndWarnsForAMissingId) {
    auto task = Quorrel::GameTable::ForceInit("Table");
    ASSERT_TRUE(h.runUntil([&] { return task.done(); }, 5.0));
    task.result();
    auto& themes = Quorrel::GameTable::GetTable<Quorrel::ThemeTable>();
    ASSERT_TRUE(themes.HaveElement(1));
    const auto* first = themes.GetElement(1);
    EXPECT_EQ(first->Bg_name, "bg_Wildflowers");
    EXPECT_EQ(first->Main_bg, "main_Wildflowers");
    EXPECT_EQ(first->Unlock_level, 0);
    // The chosen-theme record's defaults name the same theme.
    const Quorrel::ThemeData chosen;
    EXPECT_EQ(chosen.SelectedThemeName, first->Bg_name);
    EXPECT_EQ(chosen.SelectedMainThemeName, first->Main_bg);

    // Clearing the log first lets the count below be exactly one, whatever loading the tables
    // wrote.
    engine::Log::clearMemory();
    EXPECT_EQ(themes.GetElement(42), nullptr);
    EXPECT_EQ(engine::Log::count("Theme表格中找不到主key为 42 的Element", engine::LogLevel::Warning), 1u);
}

TEST_F(ThemeTableTest, TheChosenThemeIsNotInTheCloudBundle) {
    // The bundle is searched for the record's name and for its default value, so either trace
    // fails the test.
    auto& data = Quorrel::DataMng::Instance();
    EXPECT_EQ(data.GetAllData().find("ThemeData"), std::string::npos);
    EXPECT_EQ(data.GetAllData().find("Wildflowers"), std::string::npos);
}

}  // namespace
