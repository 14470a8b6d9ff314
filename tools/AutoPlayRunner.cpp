/*
 * Plays a level with the solver on a private board model until it is cleared, the solver finds no
 * tile, or the tray is full. RunLevel builds the level from tables and RunTexts from stage texts,
 * and both end in Run. Inside Run the board reports its end through RunnerHost's flags, which the
 * loop reads after each tap. Board, host and solver are locals, so runs share no state through
 * this code.
 */
#include "tools/AutoPlayRunner.h"

#include <stdexcept>

#include "board/content/ChapterLogic.h"
#include "board/content/LevelEventStatus.h"
#include "board/model/BoardHost.h"
#include "board/model/LevelAnalysis.h"
#include "board/model/LevelBoard.h"
#include "board/solver/AISolver.h"
#include "tools/AutoPlayText.h"

namespace Quorrel {

namespace {

/// Notes how the level ended and nothing else.
class RunnerHost : public BoardHost {
  public:
    explicit RunnerHost(bool onlyLevel2) : onlyLevel2(onlyLevel2) {}
    void Finish(float /*delay*/) override { finished = true; }
    void OpenOutOfSpace() override { full = true; }
    bool IsOnlyLevel2() const override { return onlyLevel2; }
    bool finished = false;
    bool full = false;

  private:
    bool onlyLevel2;
};

}  // namespace

AutoPlayRunner::Result AutoPlayRunner::Run(const MatchLevelData& level, const Settings& settings) {
    // The board takes the host at construction, so the host is declared first and outlives it.
    RunnerHost host(settings.onlyLevel2);
    LevelBoard board(host);
    // The rule settings are in place before Begin, which sets up the level.
    board.RunTileRules = settings.ruleDifficulty.has_value();
    if (settings.ruleDifficulty) {
        board.IsAdjust = true;
        board.Difficulty = *settings.ruleDifficulty;
    }
    board.Begin(level);
    // Analysed before the first tap, so the totals count the full stages.
    const auto [r1, r2] = LevelAnalysis::Analyse(board);
    Result out;
    while (true) {
        AISolver solver(board, settings.onlySeeBrightTile);
        if (host.finished || solver.IsFinish()) {
            out.cleared = true;
            break;
        }
        solver.nodeBudget = settings.nodeBudget;
        const auto tile = solver.Solve(settings.expectedBarTileNum);
        // Once set the flag stays set, so one cut-off search marks the whole run.
        out.budgetEnded = out.budgetEnded || solver.BudgetEnded();
        // A tap the tray refuses would be proposed again for ever: the run has stopped as surely
        // as when the solver gives up.
        if (!tile || !board.AI_OnSelectCard(*tile->MatchTile) || host.full) {
            // The tap that fills the tray was made, but the loop ends before the usual count, so
            // it is counted here. A plain refusal is not.
            if (tile && host.full) ++out.stepNum;
            out.finishRate = AutoPlayText::FinishRate(out.stepNum, r1, r2);
            break;
        }
        ++out.stepNum;
    }
    out.BurdenRatio = board.levelStat.BurdenRatio();
    return out;
}

AutoPlayRunner::Result AutoPlayRunner::RunTexts(const std::string& step1, const std::string& step2,
                                                int levelId, const TypePoolSource& pool,
                                                const Settings& settings) {
    MatchLevelData level;
    level.ID = level.Level = levelId;
    level.Chapter = 1;
    level.Step1.SetValue(step1, levelId, pool);
    // An empty second text leaves Step2 as it was constructed, for a level of one stage.
    if (!step2.empty()) level.Step2.SetValue(step2, levelId, pool);
    return Run(level, settings);
}

AutoPlayRunner::Result AutoPlayRunner::RunLevel(LevelTable& levels, InfinityLevelTable& infinity,
                                                TileTable& tiles, int levelId, const Settings& settings) {
    ChapterLogic chapters(levels, infinity, tiles);
    const FixedLevelEventStatus noEvents(false, false);
    // The event status is passed by pointer, so noEvents has to live until the level is built.
    chapters.setEventStatus(&noEvents);
    const auto level = chapters.GetMatchLevelData(levelId);
    if (!level) throw std::invalid_argument("level " + std::to_string(levelId) + " has no row");
    return Run(*level, settings);
}

}  // namespace Quorrel
