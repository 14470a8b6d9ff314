#pragma once

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "board/content/MatchLevelData.h"

namespace Quorrel {

class InfinityLevelTable;
class LevelTable;
class TileTable;
class TypePoolSource;

/// The auto-player's fast run without the game: a level played by the solver on a board model
/// of its own, with the instant picks, no screen, wait, record, server or analytics. It changes
/// nothing outside its board, so tools and tests run many at once on several threads.
class AutoPlayRunner {
  public:
    /// Everything a run reads, as values.
    struct Settings {
        /// The solver's target tray fill (AIConfig.ExpectedBarTileNum).
        int expectedBarTileNum = 6;
        /// The stack rule at this difficulty; unset, the rule is off.
        std::optional<float> ruleDifficulty;
        /// The second stage alone when it has tiles, as the game plays by default.
        bool onlyLevel2 = true;
        bool onlySeeBrightTile = false;
        /// The most search nodes per decision; unset, every search runs to its end.
        std::optional<int64_t> nodeBudget;
    };

    /// What the fast run returns, and the tray burden of the level's last stage played.
    struct Result {
        bool cleared = false;
        /// The share of the stopping stage's tiles taken; 0 for a cleared run.
        float finishRate = 0;
        int stepNum = 0;
        float BurdenRatio = std::numeric_limits<float>::quiet_NaN();
        /// Some decision stopped at the node budget.
        bool budgetEnded = false;
    };

    /// Plays `level` to a clear or until the solver gives up.
    static Result Run(const MatchLevelData& level, const Settings& settings);
    /// Plays the stage texts as regular level `levelId` (for its type pool) would.
    static Result RunTexts(const std::string& step1, const std::string& step2, int levelId,
                           const TypePoolSource& pool, const Settings& settings);
    /// Plays regular level `levelId` as built from the tables with no event running. Throws the
    /// level builder's errors, and std::invalid_argument when the level has no row.
    static Result RunLevel(LevelTable& levels, InfinityLevelTable& infinity, TileTable& tiles, int levelId,
                           const Settings& settings);
};

}  // namespace Quorrel
