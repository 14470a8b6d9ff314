#pragma once

#include <algorithm>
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
    /// Uncounted repeats at one tray size before the daily content search moves on.
    int maxRepeats = 30;
    /// The solver's target tray fill of runs measured with one target.
    int expectedBarTileNum = 6;

    /// The seeds of candidate `k` of `levelId`'s search, in 1 to 99998.
    std::pair<int, int> Seeds(int levelId, int k) const;
    /// Shown while a search runs ("46%"); unset, nothing is shown.
    std::function<void(const std::string&)> onProgress;

    /// Runs fn(i) for i in [0, n) on up to `jobs` threads.
    void ForEach(int n, const std::function<void(int)>& fn) const;
    /// Measures the candidates 0 .. total - 1 of a search `jobs` at a time and hands them to
    /// `decide` in order until it returns true (the search ends); later ones are dropped.
    template <class Item>
    void Search(int total, int step, const std::function<Item(int)>& make,
                const std::function<bool(int, const Item&)>& decide) const {
        const int ahead = step * std::max(1, (jobs + step - 1) / step);
        for (int first = 0; first < total; first += ahead) {
            const int n = std::min(ahead, total - first);
            std::vector<Item> items(static_cast<size_t>(n));
            ForEach(n, [&](int i) { items[static_cast<size_t>(i)] = make(first + i); });
            for (int i = 0; i < n; ++i)
                if (decide(first + i, items[static_cast<size_t>(i)])) return;
        }
    }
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
