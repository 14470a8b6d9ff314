#pragma once

#include <string>
#include <vector>

#include "tools/GeneratorRecords.h"
#include "tools/LevelGeneratorRegular.h"

namespace Quorrel {

/// "AIAutoPlay level:L seed:S BarMaxNum:B\t" and the run's outcome, as the daily tries and the
/// re-typing trial log them.
std::string DailyTryLine(int levelId, int seed1, int barMaxNum, const LevelTrials::Run& r);

/// Seed searches for daily-challenge content: a regular level's stage 1 re-typed until the
/// solver's tray burden lands where the daily puzzles want it.
class LevelGeneratorDC {
  public:
    /// The burdens the content search looks for, one seed slot of the record each.
    static constexpr float Targets[] = {2.0f, 2.5f, 3.0f};

    /// Levels 41 to 43 within the range; one "dc_level_seed.tsv" line each.
    static void GenerateDCContent(const GeneratorRun& run, int fromLevel, int toLevel);
    static DCResult GeneratorDCLevel(const GeneratorRun& run, int levelId);
    /// Levels 28 to 43 without 40 within the range; one "dc_level_seed3.tsv" line each.
    static void GeneratorDCSeed(const GeneratorRun& run, int fromLevel, int toLevel);
    static DCResult2 GeneratorDCLevel2(const GeneratorRun& run, int levelId);
};

/// A trial of the re-typing: level 1 at tray size 17, twenty times with the stage-1 seed 39737.
class LevelGeneratorTest {
  public:
    /// The logged lines, the closing line last.
    static std::vector<std::string> Test(const GeneratorRun& run);
};

}  // namespace Quorrel
