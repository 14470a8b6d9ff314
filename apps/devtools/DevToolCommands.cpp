/*
 * Runs the solver trial, the seed check, the tile statistics and the coffee report over one set of
 * tables that the constructor loads. Autoplay hands those tables straight to the runner; the other
 * three put a ChapterLogic of their own over them, with both event flags false, and take their
 * levels from it. Results go to the stream passed in, while failures such as a level without a row
 * are thrown for the caller to report.
 */
#include "apps/devtools/DevToolCommands.h"

#include <cmath>
#include <filesystem>
#include <stdexcept>

#include "apps/common/CommandLine.h"
#include "board/content/ChapterLogic.h"
#include "board/content/LevelEventStatus.h"
#include "board/content/LevelGenerator.h"
#include "board/model/BoardHost.h"
#include "board/model/LevelAnalysis.h"
#include "board/model/LevelBoard.h"
#include "tools/AutoPlayRunner.h"
#include "tools/AutoPlayText.h"
#include "tools/CoffeeReport.h"
#include "tools/LabelTypePool.h"
#include "tools/SeedCheckSample.h"

namespace Quorrel {

namespace {

/// Both stages on the board, as the analysis counts them.
class BothStagesHost : public BoardHost {
  public:
    bool IsOnlyLevel2() const override { return false; }
};

int tileCount(const LevelStep& step) {
    int n = 0;
    for (const auto& l : step.UpList) n += int(l.AllTiles.size());
    for (const auto& d : step.DownList) n += int(d.AllTiles.size());
    return n;
}

// Counts distinct Type values over both lists: tiles typed 3, 3 and 7 give 2.
int typeCount(const LevelStep& step) {
    std::vector<int> types;
    auto add = [&](const TileCardData& t) {
        if (std::find(types.begin(), types.end(), t.Type) == types.end()) types.push_back(t.Type);
    };
    for (const auto& l : step.UpList) std::for_each(l.AllTiles.begin(), l.AllTiles.end(), add);
    for (const auto& d : step.DownList) std::for_each(d.AllTiles.begin(), d.AllTiles.end(), add);
    return int(types.size());
}

// The level's own board's default: what the trial line names when no rule runs.
constexpr float kDefaultDifficulty = 0.6f;

}  // namespace

DevToolCommands::DevToolCommands() {
    tables.LoadResources(std::filesystem::path(QUORREL_RESOURCES_DIR) / "Table" / "0");
}

// `d` stays NaN when stof throws, and the range test is written as a negated "inside" so that NaN
// fails it. That is what refuses an empty text, where `used` and the size are both 0. Trailing
// characters are caught by `used`: "0.5x" converts 3 of its 4 characters.
float DevToolCommands::Difficulty(const std::string& text) {
    size_t used = 0;
    float d = NAN;
    try {
        d = std::stof(text, &used);
    } catch (const std::exception&) {
    }
    if (used != text.size() || !(d >= 0.f && d <= 1.f))
        throw CommandLine::Error("--rule takes a difficulty from 0 to 1, not \"" + text + "\"");
    return d;
}

void DevToolCommands::Autoplay(const Options& options, std::ostream& out) {
    std::string line = AutoPlayText::TrialHead(options.level);
    // Without a target both fills are played and both parts join the one line; a target of 6 skips
    // the pass for 5.
    for (int target : {5, 6}) {
        if (options.target && *options.target != target) continue;
        const auto r =
            AutoPlayRunner::RunLevel(tables.levels, tables.infinity, tables.tiles, options.level,
                                     {.expectedBarTileNum = target, .ruleDifficulty = options.rule});
        // The default goes into the text only; the run above was given the optional itself, so an
        // unset rule stays off.
        line += AutoPlayText::TrialPart(target, r.cleared, r.finishRate, r.BurdenRatio,
                                        options.rule.value_or(kDefaultDifficulty));
    }
    // Written once all runs are over, so a run that throws leaves no half line behind.
    out << line << "\n";
}

void DevToolCommands::CoffeeReport(std::ostream& out) {
    ChapterLogic chapters(tables.levels, tables.infinity, tables.tiles);
    const FixedLevelEventStatus noEvents(false, false);
    // Set before the first level is asked for, so the counts do not depend on an event.
    chapters.setEventStatus(&noEvents);
    const auto counts = Quorrel::CoffeeReport::Count(chapters);
    const std::filesystem::path file = std::filesystem::current_path() / Quorrel::CoffeeReport::FileName;
    if (!Quorrel::CoffeeReport::Write(file, Quorrel::CoffeeReport::Text(counts)))
        throw std::runtime_error("cannot write " + file.string());
    out << "coffee report: " << counts.size() << " levels in " << file.string() << "\n";
}

void DevToolCommands::VerifySeed(std::ostream& out) {
    LevelStep sample;
    // The sample is first counted as it stands, to compare with the re-typed stage below.
    sample.SetValue(SeedCheckSample, 1, LabelTypePool());
    out << "seed check: the sample stage has " << tileCount(sample) << " tiles, " << typeCount(sample)
        << " types\n";
    ChapterLogic chapters(tables.levels, tables.infinity, tables.tiles);
    const FixedLevelEventStatus noEvents(false, false);
    chapters.setEventStatus(&noEvents);
    LevelGenerator generator;
    generator.switches.BarMaxNum = SeedCheckBarMaxNum;
    // Has to run before GetMatchLevelData(1): the re-typed stage is not taken from `result` but
    // read back as level 1's Step2 through the same `chapters`. From `result` only the seed is
    // used, for the printed line.
    const auto result =
        generator.GenerateByParam(chapters, std::string(SeedCheckSample), SeedCheckBarMaxNum, SeedCheckSeed);
    const auto level = chapters.GetMatchLevelData(1);
    if (!level) throw std::runtime_error("level 1 has no row");
    out << "seed check: re-typed as level 1's second stage with tray size " << SeedCheckBarMaxNum
        << " and seed " << result.seed2 << ": " << tileCount(level->Step2) << " tiles, "
        << typeCount(level->Step2) << " types of those unlocked at level 1\n";
    const int target = 6;
    // Plays the level just re-typed, at the single fill 6 and with no rule difficulty set.
    const auto r = AutoPlayRunner::Run(*level, {.expectedBarTileNum = target});
    out << "AIAutoPlay level:1\t" << target << ":"
        << AutoPlayText::Outcome(r.cleared, r.finishRate, r.BurdenRatio, false) << "\n";
}

void DevToolCommands::Analysis(const Options& options, std::ostream& out) {
    ChapterLogic chapters(tables.levels, tables.infinity, tables.tiles);
    const FixedLevelEventStatus noEvents(false, false);
    chapters.setEventStatus(&noEvents);
    auto level = chapters.GetMatchLevelData(options.level);
    if (!level) throw std::runtime_error("level " + std::to_string(options.level) + " has no row");
    // Declared before the board that is built on it, so it is destroyed after it.
    BothStagesHost host;
    LevelBoard board(host);
    // The level is moved into the board; `level` must not be read after this.
    board.Begin(std::move(*level));
    const auto [r1, r2] = LevelAnalysis::Analyse(board);
    // Either stage may come back without a result, and then its part is left out.
    if (r1) out << r1->Print("LevelAnalysis SubLevel1:") << "\n";
    if (r2) out << r2->Print("LevelAnalysis SubLevel2:") << "\n";
}

}  // namespace Quorrel
