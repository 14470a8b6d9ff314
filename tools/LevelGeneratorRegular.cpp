/*
 * Produces regular-level content in three passes linked by files: the first measures the stored
 * levels, the second searches replacements for those not cleared, and the third collects
 * re-typings of similar burden for each kept version. Each pass after the first reads the file the
 * one before it wrote, so they must run in that order. Measuring is spread over threads, but
 * results are judged and written in level or candidate order. Seeds depend only on the run's seed,
 * the level and the candidate number.
 */
#include "tools/LevelGeneratorRegular.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <thread>

#include "engine/core/Log.h"
#include "foundation/core/Random.h"
#include "tools/AutoPlayText.h"
#include "tools/LGHelp.h"

namespace Quorrel {

namespace {

constexpr int kFirstSize = 60;
constexpr int kLastSize = 8;
// Both ends count: 60 down to 8 makes 53 sizes.
constexpr int kSizes = kFirstSize - kLastSize + 1;

}  // namespace

std::pair<int, int> GeneratorRun::Seeds(int levelId, int k) const {
    // One sequence per candidate, so a candidate's seeds do not depend on how many came before
    // it were measured.
    const uint64_t mixed = (uint64_t(seed) * 1000003u + uint64_t(levelId)) * 100003u + uint64_t(k);
    // The remainder keeps the value within a non-negative int. Seed 1, level 6 and candidate 0 mix
    // to 100003900027, which becomes 1219652265.
    Vastrel::Random random(int(mixed % 2147483647u));
    const int a = random.Range(1, 99998);
    return {a, random.Range(1, 99998)};
}

// Returns only when all work is done. With one thread an exception stops the loop at once; with
// several, the remaining indices still run and the first exception caught is thrown again at the
// end.
void GeneratorRun::ForEach(int n, const std::function<void(int)>& fn) const {
    const int threads = std::clamp(jobs, 1, std::max(n, 1));
    if (threads == 1) {
        for (int i = 0; i < n; ++i) fn(i);
        return;
    }
    std::atomic<int> next{0};
    std::exception_ptr error;
    std::mutex errorLock;
    std::vector<std::thread> pool;
    for (int t = 0; t < threads; ++t)
        pool.emplace_back([&] {
            // The atomic counter gives each index to exactly one worker, so a slow item holds up
            // just its own thread.
            for (int i = next++; i < n; i = next++) {
                // An exception leaving a thread's function would end the whole program, so it is
                // kept for the calling thread.
                try {
                    fn(i);
                } catch (...) {
                    std::lock_guard lock(errorLock);
                    if (!error) error = std::current_exception();
                }
            }
        });
    // The workers use this function's locals by reference, so all must be joined before it returns
    // or throws.
    for (auto& t : pool) t.join();
    if (error) std::rethrow_exception(error);
}

// Measures at both target fills even if the first one clears, so the log always shows both.
// Clearing either is enough; the ratio of a fill that did not clear keeps its initial value.
LevelGeneratorRegular::Measured LevelGeneratorRegular::CanSolved(const LevelTrials& trials, int levelId,
                                                                 const LevelTrials::Texts& texts) {
    Measured m;
    m.log = "AIAutoPlay level:" + std::to_string(levelId) + "\t";
    for (int target : {5, 6}) {
        const auto r = trials.Measure(levelId, texts, target);
        m.log += std::to_string(target) + ":" +
                 AutoPlayText::Outcome(r.cleared, r.finishRate, r.burdenRatio, true);
        if (r.cleared) {
            (target == 5 ? m.ratio.BurdenRatio5 : m.ratio.BurdenRatio6) = r.burdenRatio;
            m.canSolved = true;
        }
        m.log += "\t";
    }
    return m;
}

// A level that clears keeps its stage-2 text and ratios; otherwise the content is the marker by
// which pass 2 knows it must search.
RegularResult LevelGeneratorRegular::GeneratorRegularStep1Level(const LevelTrials& trials, int levelId) {
    const auto texts = trials.Stored(levelId);
    auto m = CanSolved(trials, levelId, texts);
    engine::Log::info(m.log);
    RegularResult result;
    result.LevelId = levelId;
    if (m.canSolved) {
        result.Content = texts.step2;
        result.Content56BurdenRatio = m.ratio;
    } else {
        result.Content = RegularResult::NeedRegenerate;
    }
    return result;
}

void LevelGeneratorRegular::GeneratorRegularStep1(const GeneratorRun& run, int fromLevel, int toLevel) {
    // The range includes both ends, so the default 245 to 658 is 414 levels; a reversed range
    // gives none.
    const int n = std::max(0, toLevel - fromLevel + 1);
    std::vector<RegularResult> results(static_cast<size_t>(n));
    run.ForEach(n, [&](int i) {
        results[static_cast<size_t>(i)] = GeneratorRegularStep1Level(*run.trials, fromLevel + i);
    });
    for (const auto& r : results) LGHelp::AppendToFile(r.ToString(), "regular_level.tsv");
}

float LevelGeneratorRegular2::CalcAvgBurdenRatio(const ExpectedBar56BurdenRatio& content56BurdenRatio) {
    return content56BurdenRatio.CalcAvgBurdenRatio();
}

std::vector<RegularResult> LevelGeneratorRegular2::Load(const std::string& name) {
    return ParseLines<RegularResult>(LGHelp::LoadFile(name));
}

// Tries three candidates at each size from 60 downwards, stops after the size at which six or more
// have cleared, and returns the one with the highest mean burden.
std::optional<RegularResult> LevelGeneratorRegular2::GeneratorHardRegularLevel(const GeneratorRun& run,
                                                                               int levelId) {
    constexpr int kTarget = 6;
    constexpr int kPerBatch = 3;
    struct Try {
        int size = 0;
        std::optional<RegularResult> valid;
        std::string log;
    };
    const std::function<Try(int)> make = [&](int k) {
        Try t;
        // Candidates 0 to 2 use size 60, 3 to 5 size 59, and the last, 158, size 8.
        t.size = kFirstSize - k / kPerBatch;
        const auto [s1, s2] = run.Seeds(levelId, k);
        const auto candidate = run.trials->Generate(levelId, t.size, s1, s2);
        auto m = LevelGeneratorRegular::CanSolved(*run.trials, levelId, candidate.texts);
        t.log = std::move(m.log);
        if (m.canSolved) t.valid = RegularResult{levelId, candidate.texts.step2, m.ratio};
        return t;
    };
    std::vector<RegularResult> valid;
    // The step of three makes the search measure whole sizes ahead: four jobs are rounded up to
    // batches of six candidates.
    run.Search<Try>(kSizes * kPerBatch, kPerBatch, make, [&](int k, const Try& t) {
        if (k % kPerBatch == 0)
            engine::Log::info("AIAutoPlay level:" + std::to_string(levelId) +
                              " BarMaxNum:" + std::to_string(t.size) + "-----");
        engine::Log::info(t.log);
        if (t.valid) valid.push_back(*t.valid);
        // Stopping only on a size's third candidate gives every size tried its full three; the
        // earliest stop is after candidate 5.
        return k % kPerBatch == kPerBatch - 1 && int(valid.size()) >= kTarget;
    });
    engine::Log::info("LevelGeneratorRegular2 levelId:" + std::to_string(levelId) +
                      " validRegularResults.Count:" + std::to_string(valid.size()));
    std::optional<RegularResult> best;
    // Starting below zero lets a mean of 0 win. The strict comparison keeps the earlier candidate
    // on a tie.
    float bestMean = -1;
    for (const auto& r : valid)
        if (const float mean = CalcAvgBurdenRatio(r.Content56BurdenRatio); mean > bestMean) {
            bestMean = mean;
            best = r;
        }
    return best;
}

void LevelGeneratorRegular2::GeneratorRegularStep2(const GeneratorRun& run) {
    for (const auto& result : Load("regular_level.tsv")) {
        // Levels up to 563 are not carried into the second file, so pass 3 does not see them
        // either.
        if (result.LevelId <= 563) continue;
        if (result.Content != RegularResult::NeedRegenerate) {
            LGHelp::AppendToFile(result.ToString(), "regular_level2.tsv");
            continue;
        }
        // A level with no clearable version stays marked, so a later run searches it again.
        const auto found = GeneratorHardRegularLevel(run, result.LevelId);
        LGHelp::AppendToFile(
            found ? found->ToString()
                  : RegularResult{result.LevelId, RegularResult::NeedRegenerate, {}}.ToString(),
            "regular_level2.tsv");
    }
}

// Sweeps the sizes with one candidate each until enough have cleared or the sweeps run out, then
// keeps the five whose mean burden is nearest to that of the given version.
std::vector<RegularResultItem> LevelGeneratorRegular3::GeneratorSimilarRegularLevel(
    const GeneratorRun& run, const RegularResult& result) {
    const int levelId = result.LevelId;
    // Up to level 9999, five are chosen from as many as 20; above that the first five found are
    // all kept, and sorting only orders them.
    const size_t target = levelId <= 9999 ? 20 : 5;
    constexpr size_t kSimilar = 5;
    struct Try {
        int size = 0;
        std::optional<RegularResultItem> item;
        std::string log;
    };
    const std::function<Try(int)> make = [&](int k) {
        Try t;
        // The size wraps round after 53 candidates: 52 has size 8 and 53 has size 60 again. The
        // seeds follow `k`, so a later sweep does not repeat the earlier one.
        t.size = kFirstSize - k % kSizes;
        const auto [s1, s2] = run.Seeds(levelId, k);
        const auto candidate = run.trials->Generate(levelId, t.size, s1, s2);
        auto m = LevelGeneratorRegular::CanSolved(*run.trials, levelId, candidate.texts);
        t.log = std::move(m.log);
        if (m.canSolved) t.item = RegularResultItem{t.size, candidate.seed2, m.ratio};
        return t;
    };
    std::vector<RegularResultItem> items;
    const int total = kSizes * std::max(1, run.maxSweeps);
    run.Search<Try>(total, 1, make, [&](int k, const Try& t) {
        engine::Log::info("AIAutoPlay level:" + std::to_string(levelId) +
                          " BarMaxNum:" + std::to_string(t.size) + "-----");
        engine::Log::info(t.log);
        if (t.item) items.push_back(*t.item);
        // Tested before the end-of-sweep check, so a search completed at the smallest size logs no
        // retry.
        if (items.size() >= target) return true;
        if (t.size != kLastSize) return false;
        engine::Log::info("AIAutoPlay level:" + std::to_string(levelId) +
                          " finish but not find all retry=====");
        // Another sweep remains. With ten sweeps the total is 530, and only candidate 529 goes on
        // to the warning.
        if (k + 1 < total) return false;
        engine::Log::warning("AIAutoPlay level:" + std::to_string(levelId) + " stops after " +
                             std::to_string(run.maxSweeps) + " sweeps with " + std::to_string(items.size()) +
                             " re-typings");
        return true;
    });
    engine::Log::info("LevelGeneratorRegular2 levelId:" + std::to_string(levelId) +
                      " validRegularResults.Count:" + std::to_string(items.size()));
    const float mean = result.Content56BurdenRatio.CalcAvgBurdenRatio();
    // For a kept mean of 2.0, a candidate at 2.25 comes before one at 1.5, since only the distance
    // counts. Equal distances keep candidate order.
    std::stable_sort(items.begin(), items.end(),
                     [mean](const RegularResultItem& a, const RegularResultItem& b) {
                         return meanLess(std::fabs(a.Content56BurdenRatio.CalcAvgBurdenRatio() - mean),
                                         std::fabs(b.Content56BurdenRatio.CalcAvgBurdenRatio() - mean));
                     });
    if (items.size() > kSimilar) items.resize(kSimilar);
    return items;
}

void LevelGeneratorRegular3::GeneratorRegularStep3(const GeneratorRun& run, int fromLevel, int toLevel) {
    for (const auto& result : LevelGeneratorRegular2::Load("regular_level2.tsv")) {
        if (fromLevel != -1 && result.LevelId < fromLevel) continue;
        if (toLevel != -1 && result.LevelId > toLevel) continue;
        // No kept version, so no burden to come close to.
        if (result.Content == RegularResult::NeedRegenerate) continue;
        FinalRegularResult out{result.LevelId, result.Content, result.Content56BurdenRatio,
                               GeneratorSimilarRegularLevel(run, result)};
        LGHelp::AppendToFile(out.ToString(), "regular_level3.tsv");
    }
}

}  // namespace Quorrel
