/*
 * Searches seeded re-typings of levels for ones that can be solved and writes the surviving
 * BarMaxNum and seed pairs to result files. LGRegular1 goes straight to a final line per level.
 * The other route has two steps: LGRegular2AllSeed must first write its seed file, from which
 * LGRegularToLevel2 picks the five easiest per level. Both searches share tryCandidate for the
 * work and report for the logging.
 */
#include "tools/LGRegularSeeds.h"

#include <optional>
#include <stdexcept>

#include "engine/core/Log.h"
#include "tools/LGHelp.h"

namespace Quorrel {

namespace {

void logBatch(int levelId, int size) {
    engine::Log::info("AIAutoPlay level:" + std::to_string(levelId) + " BarMaxNum:" + std::to_string(size) +
                      "-----");
}

void logCount(int levelId, size_t count) {
    engine::Log::info("LG levelId:" + std::to_string(levelId) +
                      " validRegularResults.Count:" + std::to_string(count));
}

// The outcome of one try; `ratio` stays empty when the candidate was not solved. The solver's log
// travels along so that report can write it under its batch heading.
struct Try {
    int size = 0;
    int seed2 = 0;
    std::optional<ExpectedBar56BurdenRatio> ratio;
    std::string log;
};

Try tryCandidate(const GeneratorRun& run, int levelId, int size, int k) {
    const auto [s1, s2] = run.Seeds(levelId, k);
    const auto candidate = run.trials->Generate(levelId, size, s1, s2);
    auto m = LevelGeneratorRegular::CanSolved(*run.trials, levelId, candidate.texts);
    // Keeps the second seed that Generate returns, not the s2 passed in. Only m.log is moved from,
    // so the other fields of m can still be read below.
    Try t{size, candidate.seed2, std::nullopt, std::move(m.log)};
    if (m.canSolved) t.ratio = m.ratio;
    return t;
}

void report(const GeneratorRun& run, int levelId, const Try& t, int first, int last, bool batchStart) {
    if (batchStart) {
        logBatch(levelId, t.size);
        if (run.onProgress) run.onProgress(SeedSearchProgress(first, last, t.size));
    }
    engine::Log::info(t.log);
}

}  // namespace

// -1 leaves that end open: (-1, 8) takes every level up to 8. Both bounds are inclusive.
bool InLevelRange(int levelId, int fromLevel, int toLevel) {
    return (fromLevel == -1 || levelId >= fromLevel) && (toLevel == -1 || levelId <= toLevel);
}

std::string SeedSearchProgress(int first, int last, int size) {
    // Multiplies before the whole-number division. For 50 down to 8, size 50 gives 0% and size 8
    // gives 4200 / 43 = 97%, so 100% is not reached.
    return std::to_string((first - size) * 100 / (first - last + 1)) + "%";
}

std::vector<FinalLevel::Pair> LGRegular1::ToLevel(const GeneratorRun& run, int levelId) {
    constexpr int kFirst = 50, kLast = 8;
    constexpr size_t kTarget = 5;
    std::vector<FinalLevel::Pair> pairs;
    // Try k uses BarMaxNum 50 - k, so its 43 tries run from 50 down to 8, one per size. The second
    // callback returns true once five pairs are found.
    run.Search<Try>(
        kFirst - kLast + 1, 1, [&](int k) { return tryCandidate(run, levelId, kFirst - k, k); },
        [&](int, const Try& t) {
            report(run, levelId, t, kFirst, kLast, true);
            if (t.ratio) pairs.push_back({t.size, t.seed2});
            return pairs.size() >= kTarget;
        });
    logCount(levelId, pairs.size());
    return pairs;
}

void LGRegular1::ToLevels(const GeneratorRun& run, int fromLevel, int toLevel) {
    // The callers' bounds only narrow this fixed range. Each level is appended as soon as it is
    // done, so levels finished before a failure stay in the file, and a repeated run adds further
    // lines.
    for (int id = 10032; id <= 10658; ++id) {
        if (!InLevelRange(id, fromLevel, toLevel)) continue;
        const std::string stored = run.trials->Stored(id).step2;
        LGHelp::AppendToFile(FinalLevel{id, stored, ToLevel(run, id)}.ToString(), "regular_1.tsv");
    }
}

std::vector<RegularResultItem> LGRegular2AllSeed::GeneratorAllSeeds(const GeneratorRun& run, int levelId) {
    constexpr int kFirst = 15, kLast = 8, kPerBatch = 2;
    std::vector<RegularResultItem> items;
    // Two tries per size: k 0 and 1 use 15, k 14 and 15 use 8, 16 tries in all. The heading is
    // logged at even k, and returning false asks for no early end, since every solved try is
    // wanted.
    run.Search<Try>((kFirst - kLast + 1) * kPerBatch, kPerBatch,
                    [&](int k) { return tryCandidate(run, levelId, kFirst - k / kPerBatch, k); },
                    [&](int k, const Try& t) {
                        report(run, levelId, t, kFirst, kLast, k % kPerBatch == 0);
                        if (t.ratio) items.push_back({t.size, t.seed2, *t.ratio});
                        return false;
                    });
    logCount(levelId, items.size());
    return items;
}

void LGRegular2AllSeed::GeneratorAllSeed(const GeneratorRun& run, int fromLevel, int toLevel) {
    for (int id = 6; id <= 10; ++id) {
        if (!InLevelRange(id, fromLevel, toLevel)) continue;
        const std::string stored = run.trials->Stored(id).step2;
        LGHelp::AppendToFile(FinalRegularResult2{id, stored, GeneratorAllSeeds(run, id)}.ToString(),
                             "regular_my_6_10_seed.tsv");
    }
}

std::vector<FinalRegularResult2> LGRegularToLevel2::LoadAllSeeds() {
    return ParseLines<FinalRegularResult2>(LGHelp::LoadFile("regular_my_6_10_seed.tsv"));
}

// Takes the record by value because sorting reorders its items; the caller's list stays as loaded.
FinalLevel LGRegularToLevel2::ToLevelEasy(FinalRegularResult2 record) {
    // The record's own text is the stored one the re-typings were made from.
    FinalLevel result{record.LevelId, record.Content, {}};
    record.SortBarMaxNumSeeds();
    constexpr size_t kEasiest = 5;
    if (record.BarMaxNumSeeds.size() < kEasiest)
        engine::Log::warning("LG levelId:" + std::to_string(record.LevelId) + " has only " +
                             std::to_string(record.BarMaxNumSeeds.size()) + " re-typings");
    // A record with fewer than five items gives what it has, after the warning.
    for (size_t i = 0; i < record.BarMaxNumSeeds.size() && i < kEasiest; ++i)
        result.BarMaxNumSeeds.push_back({record.BarMaxNumSeeds[i].BarMaxNum, record.BarMaxNumSeeds[i].Seed});
    return result;
}

void LGRegularToLevel2::ToLevels(int fromLevel, int toLevel) {
    // The whole seed file is parsed before anything is appended, so a malformed line ends the run
    // with no output.
    const auto records = LoadAllSeeds();
    for (int id = 6; id <= 10; ++id) {
        if (!InLevelRange(id, fromLevel, toLevel)) continue;
        // When a level has several lines, the first in the file counts. A level in range without a
        // line ends the run, while results already appended remain.
        const auto it = std::find_if(records.begin(), records.end(),
                                     [id](const FinalRegularResult2& r) { return r.LevelId == id; });
        if (it == records.end())
            throw std::runtime_error("regular_my_6_10_seed.tsv has no line for level " + std::to_string(id));
        LGHelp::AppendToFile(ToLevelEasy(*it).ToString(), "regular_my_6_10_result.tsv");
    }
}

}  // namespace Quorrel
