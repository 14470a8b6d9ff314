// The solver's decisions on fixed boards: the seed check's 87-tile sample stage, a 120-tile
// board of 20 types, and every shipped level; each played to its end at the tray fill 6.
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "bench/BenchMain.h"
#include "board/content/ChapterLogic.h"
#include "board/content/LevelEventStatus.h"
#include "board/content/LevelStep.h"
#include "board/content/MatchLevelData.h"
#include "board/model/BoardHost.h"
#include "board/model/LevelBoard.h"
#include "board/solver/AISolver.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "tools/LabelTypePool.h"
#include "tools/LevelValidator.h"
#include "tools/SeedCheckSample.h"

namespace {

/// Layers of 7x5, 6x4, 5x4, 4x3 and 3x2 on alternating grids and four stacks of five: 120
/// tiles, 20 labels of six each, dealt in a fixed scrambled order.
std::string twentyTypeStage() {
    const int sizes[][2] = {{7, 5}, {6, 4}, {5, 4}, {4, 3}, {3, 2}};
    int n = 0;
    // 7 and 20 share no factor, so every 20 calls in a row deal each label once, in the order 0,
    // 7, 14, 1, 8 and so on. Neighbouring tiles therefore differ, and each run gets the same
    // board.
    auto label = [&] { return std::to_string((n++ * 7) % 20); };
    std::string free, stacks;
    // The layer number is also the offset of its grid, with tiles two units apart. The fourth tile
    // of layer 1's first row has count 38, so its label is 266 % 20 = 6 and its entry "1^7^1^6".
    for (int layer = 0; layer < 5; ++layer)
        for (int y = 0; y < sizes[layer][1]; ++y)
            for (int x = 0; x < sizes[layer][0]; ++x)
                free += (free.empty() ? "" : "&") + std::to_string(layer) + "^" +
                        std::to_string(layer + 2 * x) + "^" + std::to_string(layer + 2 * y) + "^" + label();
    // The count carries on from the free tiles, so the first stack reads "0^14^19%6%13%0%7^1".
    for (int s = 0; s < 4; ++s) {
        std::string types;
        for (int i = 0; i < 5; ++i) types += (i ? "%" : "") + label();
        stacks += (s ? "&" : "") + std::to_string(3 * s) + "^14^" + types + "^1";
    }
    return free + "|" + stacks;
}

// Holds the level's data, not a board in play, so the same entry can be played any number of
// times.
struct Board {
    std::string name;
    Quorrel::MatchLevelData level;
};

// The whole text goes into the first step; the second keeps its default state.
Quorrel::MatchLevelData fromText(const std::string& text) {
    Quorrel::MatchLevelData level;
    level.ID = level.Level = 1;
    level.Step1.SetValue(text, 1, Quorrel::LabelTypePool());
    return level;
}

/// Every shipped level, as stored, with no event running.
std::vector<Board> shippedLevels() {
    const std::filesystem::path resources = QUORREL_RESOURCES_DIR;
    // Must come before the tables are loaded, as their key is a build setting.
    engine::Settings::mergeFile(resources / "Settings" / "build.json");
    Quorrel::LevelValidator tables;
    tables.LoadResources(resources / "Table" / "0");
    Quorrel::ChapterLogic chapters(tables.levels, tables.infinity, tables.tiles);
    // Handed over by address, so it has to stay alive while the loop below asks for levels.
    const Quorrel::FixedLevelEventStatus noEvents(false, false);
    chapters.setEventStatus(&noEvents);
    std::vector<Board> out;
    // Ids run through the normal table and on into the infinity table. An id without level data is
    // skipped, so a board's name carries its id, not its place in the list.
    const int last = chapters.GetNormalTableLastLevel() + chapters.GetInfinityTableLastLevel();
    for (int id = 1; id <= last; ++id)
        if (auto level = chapters.GetMatchLevelData(id))
            out.push_back({"level " + std::to_string(id), *level});
    return out;
}

/// One play of the board to its end: decisions made and the time spent in them.
struct Play {
    // Counts the tiles the solver returned. The time also includes a last round that finds the
    // board finished or gets no tile: 40 picks ended that way cost 41 timed rounds.
    int decisions = 0;
    double decideMs = 0;
};

// Builds a new board on every call, so no play starts from what an earlier one left behind.
Play play(const Quorrel::MatchLevelData& level) {
    Quorrel::BoardHost host;
    Quorrel::LevelBoard board(host);
    board.Begin(level);
    Play p;
    while (true) {
        // The clock covers building the solver, the finish check and the search. Laying out the
        // board and making the pick stay outside it.
        const auto t0 = std::chrono::steady_clock::now();
        Quorrel::AISolver solver(board);
        const bool done = solver.IsFinish();
        const auto tile = done ? std::nullopt : solver.Solve(6);
        p.decideMs +=
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
        if (done || !tile) break;
        ++p.decisions;
        // The pick changes the board that the next round's solver is built from; a false return
        // ends the play, with this decision already counted.
        if (!board.AI_OnSelectCard(*tile->MatchTile)) break;
    }
    return p;
}

// Unlike decideMs, this measures the whole play, board layout included; only the parsing is left
// out.
void BM_SampleStage(benchmark::State& state) {
    const auto level = fromText(std::string(Quorrel::SeedCheckSample));
    for (auto _ : state) benchmark::DoNotOptimize(play(level));
}
BENCHMARK(BM_SampleStage)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    engine::Log::setEnabled(false);
    return bench::run(argc, argv, [] {
        // The order matters: index 0 supplies the figure held against the goal, and the first two
        // entries are kept out of the shipped averages by i < 2 and size() - 2.
        std::vector<Board> boards{
            {"sample stage (87 tiles, 11 types)", fromText(std::string(Quorrel::SeedCheckSample))},
            {"20-type board (120 tiles)", fromText(twentyTypeStage())}};
        for (auto& b : shippedLevels()) boards.push_back(std::move(b));
        int runs = 20;
        int shippedDecisions = 0;
        double shippedMs = 0, shippedStageMs = 0;
        double sampleMsPerDecision = 0;
        for (size_t i = 0; i < boards.size(); ++i) {
            Play total;
            const bench::Timing t = bench::timed(runs, [&](int) {
                const Play p = play(boards[i].level);
                total.decisions += p.decisions;
                total.decideMs += p.decideMs;
            });
            // Both sums grow with each run, so their quotient needs no division by the run count:
            // 3000 decisions in 150 ms give 0.05 ms each, printed as 20000 per second.
            const double perDecision = total.decideMs / total.decisions;
            if (i == 0) sampleMsPerDecision = perDecision;
            if (i < 2) {
                std::printf("%-36s %9.0f decisions/s  %.4f ms/decision  %.3f ms/stage (%d decisions)\n",
                            boards[i].name.c_str(), 1000.0 / perDecision, perDecision, t.msPerRun(),
                            total.decisions / runs);
            } else {
                // Decisions and their time are pooled, so longer levels weigh more: 100 decisions
                // in 10 ms and 300 in 60 ms give 0.175 ms, not the 0.15 ms mean of the two rates.
                // The stage time instead adds one mean per level, each with equal weight.
                shippedDecisions += total.decisions;
                shippedMs += total.decideMs;
                shippedStageMs += t.msPerRun();
                std::printf("  %-34s %9.0f decisions/s  %.4f ms/decision  %.3f ms/stage\n",
                            boards[i].name.c_str(), 1000.0 / perDecision, perDecision, t.msPerRun());
            }
        }
        std::printf(
            "shipped levels (%zu): %.0f decisions/s, %.4f ms/decision, %.3f ms per level on average\n",
            boards.size() - 2, 1000.0 * shippedDecisions / shippedMs, shippedMs / shippedDecisions,
            shippedStageMs / double(boards.size() - 2));
        std::printf(
            "sample stage: %.4f ms per decision (goal: under 0.1 ms; the plain search took 0.26 ms): %s\n",
            sampleMsPerDecision, sampleMsPerDecision < 0.1 ? "met" : "NOT met");
        // Recorded without a target and its result is dropped; the sample stage alone decides what
        // is returned.
        bench::figure("solver, shipped levels", shippedMs / shippedDecisions, "ms/decision");
        return bench::figure("solver, sample stage", sampleMsPerDecision, "ms/decision", 0.1);
    });
}
