#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "board/content/ChapterLogic.h"
#include "engine/core/Settings.h"
#include "tools/AutoPlayRunner.h"
#include "tools/LevelValidator.h"

namespace {

// Every authored level and one round of the endless cycle, as stored, with the stack rule off:
// the solver must clear each at one of the two measured tray fills. Kept with the integration
// tests for its length: over a minute in the sanitizer build, seconds in a release one.
TEST(SolverShippedLevels, EveryLevelIsClearedAtTargetFiveOrSix) {
    const std::filesystem::path resources = QUORREL_RESOURCES_DIR;
    ASSERT_TRUE(engine::Settings::mergeFile(resources / "Settings" / "build.json"));
    Quorrel::LevelValidator tables;
    tables.LoadResources(resources / "Table" / "0");
    Quorrel::ChapterLogic chapters(tables.levels, tables.infinity, tables.tiles);
    const int last = chapters.GetNormalTableLastLevel() + chapters.GetInfinityTableLastLevel();
    ASSERT_GT(last, 0);
    for (int levelId = 1; levelId <= last; ++levelId) {
        std::string outcomes;
        bool cleared = false;
        for (int target : {5, 6}) {
            const auto r = Quorrel::AutoPlayRunner::RunLevel(tables.levels, tables.infinity, tables.tiles,
                                                             levelId, {.expectedBarTileNum = target});
            cleared = cleared || r.cleared;
            outcomes += " " + std::to_string(target) + ": " +
                        (r.cleared ? "cleared" : "stopped at " + std::to_string(r.stepNum) + " taps");
        }
        EXPECT_TRUE(cleared) << "level " << levelId << " not cleared;" << outcomes;
    }
}

}  // namespace
