#pragma once

#include <string>
#include <vector>

#include "tools/GeneratorRecords.h"
#include "tools/LevelGeneratorRegular.h"

namespace Quorrel {

/// A level passes when (from is -1 or level >= from) and (to is -1 or level <= to).
bool InLevelRange(int levelId, int fromLevel, int toLevel);
/// The search's progress at `size` of the sizes `first` down to `last`: "0%" at the first.
std::string SeedSearchProgress(int first, int last, int size);

/// The first five clearable re-typings of the levels 10032 to 10658, tray sizes 50 down to 8.
class LGRegular1 {
  public:
    static void ToLevels(const GeneratorRun& run, int fromLevel, int toLevel);
    static std::vector<FinalLevel::Pair> ToLevel(const GeneratorRun& run, int levelId);
};

/// Every clearable re-typing of the levels 6 to 10, two at each tray size from 15 down to 8.
class LGRegular2AllSeed {
  public:
    static void GeneratorAllSeed(const GeneratorRun& run, int fromLevel, int toLevel);
    static std::vector<RegularResultItem> GeneratorAllSeeds(const GeneratorRun& run, int levelId);
};

/// The five re-typings of lowest mean burden of each of the levels 6 to 10, read back from
/// the all-seed file; it plays nothing.
class LGRegularToLevel2 {
  public:
    static void ToLevels(int fromLevel, int toLevel);
    static std::vector<FinalRegularResult2> LoadAllSeeds();
    /// The record's stored text with at most its five easiest re-typings.
    static FinalLevel ToLevelEasy(FinalRegularResult2 record);
};

}  // namespace Quorrel
