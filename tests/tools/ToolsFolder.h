/*
 * Gives each test a private data folder by pointing the "tools.dataFolder" setting at a temporary
 * path, and undoes both afterwards.
 */
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "engine/core/Settings.h"

/// A fresh tools folder for the generators' files, removed after the test.
class ToolsFolder : public ::testing::Test {
  protected:
    void SetUp() override {
        const auto* test = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id keeps parallel runs apart. Tests of one suite in one process share the
        // path, so leftovers are removed first; the folder itself is not created here.
        folder = std::filesystem::temp_directory_path() /
                 (std::string(test->test_suite_name()) + "-" + std::to_string(::getpid()));
        std::filesystem::remove_all(folder);
        engine::Settings::set("tools.dataFolder", folder.string());
    }
    void TearDown() override {
        engine::Settings::remove("tools.dataFolder");
        std::filesystem::remove_all(folder);
    }
    std::filesystem::path folder;
};
