/*
 * Plays levels of the running game by asking the solver for the next tile and tapping it on the
 * live board. Each pass looks at the top screen: in play it builds a fresh solver and taps, on the
 * level-clear screen it goes on or reports a clear, elsewhere it waits and looks again. Play runs
 * this at a visible pace, while FinishLevel runs it without waits and returns a result. The trial
 * sets a target tray fill, restarts a level through TestRestartLevel, runs FinishLevel, and
 * repeats. The runs share the AIConfig settings, the level controller and the one TileRegion, so
 * two at once would disturb each other.
 */
#include "tools/AIAutoPlayer.h"

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "board/model/LevelAnalysis.h"
#include "board/model/LevelBoard.h"
#include "board/model/LevelStat.h"
#include "board/solver/AIConfig.h"
#include "board/solver/AISolver.h"
#include "board/view/TileRegion.h"
#include "engine/core/Log.h"
#include "engine/ui/Button.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/data/DataMng.h"
#include "level/GameCtrl.h"
#include "level/GameUIHelper.h"
#include "level/LevelClearUI.h"
#include "tools/AutoPlayText.h"
#include "ui/BaseUI.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

namespace Quorrel {

std::shared_ptr<AIAutoPlayer> CreateAIAutoPlayer() {
    return std::make_shared<AIAutoPlayer>();
}

namespace {

// False when there is no UI manager or no open screen, so the callers' loops fall through to their
// waiting or closing branch.
bool topIs(std::string_view name) {
    auto* ui = Vastrel::UI::UIManager::Instance();
    const auto top = ui ? ui->GetTopUIName() : std::nullopt;
    return top && *top == name;
}

LevelBoard* runningBoard() {
    return TileRegion::instance ? TileRegion::instance->level() : nullptr;
}

// NaN stands for no statistics, so a missing measure cannot be read as a burden of zero.
float burdenRatio() {
    const LevelStat* stat = GameCtrl::Instance().game.levelStat();
    return stat ? stat->BurdenRatio() : std::numeric_limits<float>::quiet_NaN();
}

void warnRealState() {
    engine::Log::warning(
        "AIAutoPlay plays the real game: wins are settled, saved and reported as in play; use a "
        "throwaway data folder");
}

}  // namespace

void AIAutoPlayer::Play() {
    warnRealState();
    // The loop gets a weak pointer, so a player must be held by a shared_ptr; for one that is not,
    // weak_from_this is empty and playLoop returns at once.
    playLoop(weak_from_this()).detach("AIAutoPlayer::Play");
}

engine::Task<void> AIAutoPlayer::playLoop(std::weak_ptr<AIAutoPlayer> self) {
    if (auto player = self.lock())
        player->isCancel = false;
    else
        co_return;
    while (true) {
        // The locked pointer lives only for this statement, so the loop never keeps its owner
        // alive across a wait. A cancel is noticed here and nowhere else in the pass.
        if (auto player = self.lock(); !player || player->isCancel) co_return;
        if (topIs(UIName::GameUI)) {
            float wait = 1.0f;
            if (LevelBoard* board = runningBoard()) {
                const AIConfig& config = *AIConfig::Instance();
                // The solver is built anew each pass because the board changes with every tap, the
                // player's own included.
                AISolver solver(*board, config.IsOnlySeeBrightTile);
                if (!solver.IsFinish()) {
                    if (const auto tile = solver.Solve(config.ExpectedBarTileNum)) {
                        board->OnSelectCard(*tile->MatchTile);
                    } else {
                        engine::Log::info("!!!Could not find solution");
                        // With no solution the loop does not end; it looks again after three
                        // seconds, by which time the board may have changed.
                        wait = 3.0f;
                    }
                }
            }
            co_await Vastrel::AsyncHelp::Delay(wait);
        } else if (topIs(UIName::LevelClearUI)) {
            co_await Vastrel::AsyncHelp::Delay(5.0f);
            if (self.expired()) co_return;
            // The screen is looked up again: the one seen before the wait may have gone.
            auto* manager = Vastrel::UI::UIManager::Instance();
            auto* clear =
                manager ? dynamic_cast<LevelClearUI*>(manager->GetUIByName(UIName::LevelClearUI)) : nullptr;
            if (clear && clear->ContinueBtn) clear->ContinueBtn->onClick.invoke();
            co_await Vastrel::AsyncHelp::Delay(3.0f);
        } else {
            co_await Vastrel::AsyncHelp::Delay(1.0f);
        }
    }
}

// While the game screen is on top this loop never suspends: it taps and solves again in the same
// frame until the board is finished or no tile is found. Only another screen on top makes it wait.
engine::Task<std::pair<bool, float>> AIAutoPlayer::FinishLevel() {
    warnRealState();
    std::optional<AnalysisResult> r1, r2;
    int stepNum = 0;
    while (true) {
        if (topIs(UIName::GameUI)) {
            LevelBoard* board = runningBoard();
            if (!board) throw std::logic_error("the in-game screen shows no board");
            const AIConfig& config = *AIConfig::Instance();
            AISolver solver(*board, config.IsOnlySeeBrightTile);
            if (solver.IsFinish()) co_return std::pair{true, 0.0f};
            // The stage totals are taken before the first tap, while the tiles are all still
            // there; FinishRate later divides the tap count by them.
            if (stepNum == 0) std::tie(r1, r2) = LevelAnalysis::Analyse(*board);
            const auto tile = solver.Solve(config.ExpectedBarTileNum);
            if (!tile) {
                engine::Log::info("!!!Could not find solution");
                co_return std::pair{false, AutoPlayText::FinishRate(stepNum, r1, r2)};
            }
            ++stepNum;
            board->AI_OnSelectCard(*tile->MatchTile);
        } else if (topIs(UIName::LevelClearUI)) {
            co_return std::pair{true, 0.0f};
        } else {
            co_await Vastrel::AsyncHelp::Delay(1.0f);
        }
    }
}

// Clears the board and marks the game as not running before any screen closes, then closes screens
// from the top down. The order keeps the old level from being played on while its screens go.
engine::Task<void> AIAutoPlayer::TestRestartLevel(int levelId) {
    AIConfig::Instance()->IsCloseAllPopUp = true;
    GameCtrl& ctrl = GameCtrl::Instance();
    if (ctrl.isGaming && TileRegion::instance) TileRegion::instance->Clear();
    ctrl.isGaming = false;
    while (!topIs(UIName::GameUI)) {
        auto* manager = Vastrel::UI::UIManager::Instance();
        const auto top = manager ? manager->GetTopUIName() : std::nullopt;
        Vastrel::UI::BaseUI* ui = top ? manager->GetUIByName(*top) : nullptr;
        // Without a top screen to close, the loop would spin forever, so it gives up here.
        if (!ui) break;
        co_await ui->Close();
    }
    // The game screen is closed too, so the level starts on a newly opened one.
    if (Vastrel::UI::BaseUI* game = GameUIHelper::GetGameUI()) co_await game->Close();
    ctrl.startOvaloByLevelId(levelId, -2);
    ctrl.IsPopupFinish = true;
    // The new board is laid out within this wait; a run begun on an empty board would count the
    // level as cleared at once.
    co_await Vastrel::AsyncHelp::Delay(2.0f);
}

engine::Task<std::pair<bool, float>> AIAutoPlayer::TestLevel(int levelId) {
    co_await TestRestartLevel(levelId);
    co_return co_await FinishLevel();
}

engine::Task<void> AIAutoPlayer::FinishLevelWithPrint() {
    const auto [cleared, rate] = co_await FinishLevel();
    // The tray burden is read after the run has ended, since the run's own taps make it up.
    engine::Log::info("AIAutoPlay level:" + std::to_string(GameCtrl::Instance().PlayingLevelId) + "\t" +
                      std::to_string(AIConfig::Instance()->ExpectedBarTileNum) + ":" +
                      AutoPlayText::Outcome(cleared, rate, burdenRatio(), false));
}

void AIAutoPlayer::Test(std::weak_ptr<AIAutoPlayer> owner) {
    warnRealState();
    trial(std::move(owner)).detach("AIAutoPlayer::Test");
}

// Plays 131 levels twice each, 262 runs in all, and logs a level's line only when both its runs
// are done. The owner is checked after each wait, so a trial whose owner has gone stops before it
// starts another level or logs a partial line.
engine::Task<void> AIAutoPlayer::trial(std::weak_ptr<AIAutoPlayer> owner) {
    {
        const AIConfig& config = *AIConfig::Instance();
        engine::Log::info(config.IsAdjust
                              ? "AIAutoPlay Difficulty:" + AutoPlayText::Number(config.Difficulty) +
                                    " IsAdjustHalf:" + (config.IsAdjustHalf ? "True" : "False") + "--------"
                              : "AIAutoPlay 原始关卡（不调节难度）-------------------------------");
    }
    for (int level = 501; level < 632; ++level) {
        if (owner.expired()) co_return;
        // The player's saved level is moved along with the trial, so the game's data agrees with
        // the level being played.
        DataMng::Instance().PlayerData.Level = level;
        std::string line = AutoPlayText::TrialHead(level);
        // Target 5 must come first: TrialPart writes the difficulty in front of that target only,
        // and so it heads the line.
        for (int target : {5, 6}) {
            AIConfig::Instance()->ExpectedBarTileNum = target;
            const auto [cleared, rate] = co_await TestLevel(level);
            if (owner.expired()) co_return;
            line += AutoPlayText::TrialPart(target, cleared, rate, burdenRatio(),
                                            AIConfig::Instance()->Difficulty);
            co_await Vastrel::AsyncHelp::Delay(2.0f);
            if (owner.expired()) co_return;
        }
        engine::Log::info(line);
    }
}

}  // namespace Quorrel
