/*
 * Searches tray sizes and seeds for re-typings of a level whose solver burden suits the daily
 * content, and appends what it finds to text files, one line per level. Both searches pull
 * measured tries one by one from a shared helper that works ahead on several threads but hands
 * results back in candidate order. The content search chases three burdens in turn, while the seed
 * search sweeps the sizes and gathers high burdens. A small fixed trial at the end logs how one
 * stage-1 seed behaves with different second seeds.
 */
#include "tools/LevelGeneratorDC.h"

#include <cmath>
#include <optional>

#include "engine/core/Log.h"
#include "tools/AutoPlayText.h"
#include "tools/LGHelp.h"
#include "tools/LGRegularSeeds.h"

namespace Quorrel {

namespace {

// An empty burden means the solver did not clear the level; the searches count such a try as a
// failure.
struct DailyTry {
    int size = 0;
    int seed1 = 0;
    std::optional<float> burden;
};

/// The tries of one search in order: try k at the size the search asks for. Tries are measured
/// `jobs` at a time along the sizes the search would take next (the same size, or one up); a
/// try whose size the search does not ask for is dropped and measured again, so one seed gives
/// the same tries for any number of jobs.
class DailyTries {
  public:
    // A step of 0 guesses that the search stays at its size, 1 that it moves up by one each time;
    // a wrong guess only costs measuring time.
    DailyTries(const GeneratorRun& run, int levelId, int step) : run(run), levelId(levelId), step(step) {}

    DailyTry Next(int size) {
        if (at >= ahead.size() || ahead[at].size != size) Refill(size);
        const DailyTry t = ahead[at++];
        // Counts the tries handed out, not those measured, so the number of a dropped try is used
        // again, with the same seeds, at the size really asked for.
        ++k;
        return t;
    }

  private:
    void Refill(int size) {
        const int n = std::max(1, run.jobs);
        ahead.assign(static_cast<size_t>(n), {});
        // With step 1, four jobs and size 9, this measures sizes 9 to 12 at once. Workers only
        // read `k` and write their own slot, so no lock is needed.
        run.ForEach(n, [&](int i) { ahead[static_cast<size_t>(i)] = Measure(k + i, size + i * step); });
        at = 0;
    }

    // Runs on worker threads, so log lines may come out of candidate order and include tries that
    // are later dropped.
    DailyTry Measure(int index, int size) const {
        const auto [s1, s2] = run.Seeds(levelId, index);
        const auto candidate = run.trials->Generate(levelId, size, s1, s2);
        const auto r = run.trials->Measure(levelId, candidate.texts, run.expectedBarTileNum);
        const std::string log = DailyTryLine(levelId, candidate.seed1, size, r);
        engine::Log::info(log);
        return {size, candidate.seed1, r.cleared ? std::optional<float>(r.burdenRatio) : std::nullopt};
    }

    const GeneratorRun& run;
    int levelId;
    int step;
    int k = 0;
    std::vector<DailyTry> ahead;
    size_t at = 0;
};

}  // namespace

std::string DailyTryLine(int levelId, int seed1, int barMaxNum, const LevelTrials::Run& r) {
    return "AIAutoPlay level:" + std::to_string(levelId) + " seed:" + std::to_string(seed1) +
           " BarMaxNum:" + std::to_string(barMaxNum) + "\t" +
           (r.cleared ? "1 burdenRatio: " + AutoPlayText::Number(r.burdenRatio)
                      : "0 " + std::to_string(AutoPlayText::RoundPercent(double(r.finishRate) * 100)) + "% ");
}

// Takes the targets in order while the size only grows: after a hit the next target is sought from
// the following size on. Targets still open after size 100 get no seed recorded.
DCResult LevelGeneratorDC::GeneratorDCLevel(const GeneratorRun& run, int levelId) {
    DCResult result;
    result.LevelId = levelId;
    result.Content = run.trials->Stored(levelId).step1;
    DailyTries tries(run, levelId, 0);
    constexpr size_t kTargets = std::size(Targets);
    size_t targetIndex = 0;
    int failures = 0;
    for (int size = 9; size <= 100; ++size) {
        int count = 0, repeats = 0;
        while (count < 6) {
            const DailyTry t = tries.Next(size);
            const float target = Targets[targetIndex];
            const float last = t.burden.value_or(-1.f);
            // Counts failures in a row across sizes, and any cleared try resets it. It is tested
            // only between sizes: if nothing clears from the start, five sizes give 30 and the
            // sixth ends the search at 36.
            failures = t.burden ? 0 : failures + 1;
            if (t.burden && std::fabs(*t.burden - target) < 0.1f) {
                result.RecordSeed(target, size, t.seed1);
                ++targetIndex;
                break;
            }
            if (!t.burden) {
                ++count;
                continue;
            }
            // A burden far below the target skips ahead, and the loop's own increment adds one
            // more. At size 9 with target 2.0, a burden of 1.4 leads to size 14 and one of 1.6 to
            // size 11.
            const float d = target - last;
            if (d > 0.3f) {
                size += d > 0.5f ? 4 : 1;
                break;
            }
            if (last > target) {
                // Versions above the target do not count; without a bound a level whose every
                // version lands above it would hold the search at one size for ever.
                if (++repeats >= run.maxRepeats) break;
            } else {
                // A cleared try slightly below the target weighs as much as two failures, so three
                // of them use up a size.
                count += 2;
            }
        }
        if (targetIndex == kTargets || failures > 30) break;
    }
    return result;
}

void LevelGeneratorDC::GenerateDCContent(const GeneratorRun& run, int fromLevel, int toLevel) {
    for (int id = 41; id <= 43; ++id)
        if (InLevelRange(id, fromLevel, toLevel))
            LGHelp::AppendToFile(GeneratorDCLevel(run, id).ToString(), "dc_level_seed.tsv");
}

// Makes one try per size and keeps its hits across sweeps. 31 failures in a row end the search if
// it has at least 11 hits; reaching the last size ends it with 10. Otherwise it starts over from
// the first size.
DCResult2 LevelGeneratorDC::GeneratorDCLevel2(const GeneratorRun& run, int levelId) {
    constexpr int kFirst = 9, kLast = 100;
    DCResult2 result;
    result.LevelId = levelId;
    result.Content = run.trials->Stored(levelId).step1;
    DailyTries tries(run, levelId, 1);
    int failures = 0, restarts = 0;
    for (int size = kFirst; size <= kLast; ++size) {
        if (run.onProgress)
            run.onProgress(std::to_string((size - kFirst) * 100 / (kLast - kFirst + 1)) + "%");
        const DailyTry t = tries.Next(size);
        failures = t.burden ? 0 : failures + 1;
        if (t.burden && *t.burden >= 1.6f) result.Items.push_back({size, t.seed1, *t.burden});
        bool restart = false;
        if (failures >= 31) {
            if (result.Items.size() >= 11) break;
            restart = true;
            failures = 0;
        } else if (size == kLast && result.Items.size() < 10) {
            restart = true;
        }
        if (restart) {
            if (++restarts >= run.maxSweeps) {
                engine::Log::warning("AIAutoPlay level:" + std::to_string(levelId) + " stops after " +
                                     std::to_string(restarts) + " sweeps with " +
                                     std::to_string(result.Items.size()) + " hits");
                break;
            }
            // The loop's increment turns this into the first size. The try number runs on, so the
            // new sweep measures new candidates instead of repeating the old ones.
            size = kFirst - 1;
        }
    }
    return result;
}

void LevelGeneratorDC::GeneratorDCSeed(const GeneratorRun& run, int fromLevel, int toLevel) {
    for (int id = 28; id <= 43; ++id)
        if (id != 40 && InLevelRange(id, fromLevel, toLevel))
            LGHelp::AppendToFile(GeneratorDCLevel2(run, id).ConvertToResultString(), "dc_level_seed3.tsv");
}

std::vector<std::string> LevelGeneratorTest::Test(const GeneratorRun& run) {
    constexpr int kLevel = 1, kSize = 17, kSeed1 = 39737, kTries = 20;
    std::vector<std::string> lines(kTries);
    run.ForEach(kTries, [&](int k) {
        const int seed2 = run.Seeds(kLevel, k).second;
        const auto candidate = run.trials->Generate(kLevel, kSize, kSeed1, seed2);
        const auto r = run.trials->Measure(kLevel, candidate.texts, run.expectedBarTileNum);
        // Each try fills its own slot and logging waits until all are done, so the lines keep
        // candidate order for any number of threads.
        lines[static_cast<size_t>(k)] = DailyTryLine(kLevel, candidate.seed1, kSize, r);
    });
    lines.push_back("AIAutoPlay------------------------------");
    for (const auto& line : lines) engine::Log::info(line);
    return lines;
}

}  // namespace Quorrel
