#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "tools/GeneratorRecords.h"
#include "tools/LevelTrials.h"

namespace Quorrel {

/// How a generator run spreads its measurements and draws its seeds. Candidates are measured
/// ahead in batches of `jobs` and decided on in candidate order, so one seed gives the same
/// lines for any number of jobs.
struct GeneratorRun {
    const LevelTrials* trials = nullptr;
    int jobs = 1;
    uint32_t seed = 1;
    /// Sweeps of tray sizes a search makes before it writes what it found.
    int maxSweeps = 10;

    /// The seeds of candidate `k` of `levelId`'s search, in 1 to 99998.
    std::pair<int, int> Seeds(int levelId, int k) const;
    /// Runs fn(i) for i in [0, n) on up to `jobs` threads.
    void ForEach(int n, const std::function<void(int)>& fn) const;
};

/// The measurement every regular generator makes: the solver's target tray fills 5 and 6.
class LevelGeneratorRegular {
  public:
    struct Measured {
        bool canSolved = false;
        ExpectedBar56BurdenRatio ratio;
        /// The "AIAutoPlay level:" line of both runs.
        std::string log;
    };
    static Measured CanSolved(const LevelTrials& trials, int levelId, const LevelTrials::Texts& texts);

    /// Pass 1: the levels as stored, one "regular_level.tsv" line each, in level order.
    static void GeneratorRegularStep1(const GeneratorRun& run, int fromLevel = 245, int toLevel = 658);
    static RegularResult GeneratorRegularStep1Level(const LevelTrials& trials, int levelId);
};

/// Pass 2: each level no run cleared replaced by its clearable candidate of highest burden.
class LevelGeneratorRegular2 {
  public:
    static void GeneratorRegularStep2(const GeneratorRun& run);
    /// None when no candidate of the 53 tray sizes cleared.
    static std::optional<RegularResult> GeneratorHardRegularLevel(const GeneratorRun& run, int levelId);
    static std::vector<RegularResult> Load(const std::string& name);
    static float CalcAvgBurdenRatio(const ExpectedBar56BurdenRatio& content56BurdenRatio);
};

/// Pass 3: for each kept version the re-typings whose burden lies closest to its own.
class LevelGeneratorRegular3 {
  public:
    /// -1: no bound on that side.
    static void GeneratorRegularStep3(const GeneratorRun& run, int fromLevel = -1, int toLevel = -1);
    static std::vector<RegularResultItem> GeneratorSimilarRegularLevel(const GeneratorRun& run,
                                                                       const RegularResult& result);
};

}  // namespace Quorrel
