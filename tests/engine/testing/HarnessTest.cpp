/*
 * Starts two harnesses one after the other and compares their data folders.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/testing/Harness.h"

using engine::testing::Harness;

TEST(Harness, EachTestFolderIsFreshAndNamedAfterTheApp) {
    std::filesystem::path first;
    {
        // The inner scope destroys this harness before the folder is looked for.
        Harness h({.settings = {{"app.name", "probe"}}, .scene = ""});
        first = h.dataFolder();
        // rfind with position 0 matches only at the start, so this is a prefix test.
        EXPECT_EQ(first.filename().string().rfind("probe-test-", 0), 0u) << first;
    }
    EXPECT_FALSE(std::filesystem::exists(first)) << "removed with its harness";
    Harness next({.settings = {{"app.name", "probe"}}, .scene = ""});
    EXPECT_NE(next.dataFolder(), first) << "a later harness never reuses a folder";
}
