#pragma once

#include <optional>
#include <string>

#include "board/content/MatchLevelData.h"

namespace Quorrel {

class BoardTile;
class LevelBoard;

/// A deterministic player for level checks: it sees only what a player sees, the tiles that can
/// be picked with their types and the tray, and prefers the type it can complete soonest.
class GreedyPicker {
  public:
    /// How one level ended under the picker.
    struct Outcome {
        bool won = false;
        /// "won", "tray full", "stuck" (nothing to pick) or "too long".
        std::string ending;
        int picks = 0;
    };

    /// Hears the picks of a play, to see what the difficulty rules do with them.
    class Watcher {
      public:
        virtual ~Watcher() = default;
        /// The picked tile is in the tray and still on the board; the rules have not run yet.
        virtual void BeforeRules(LevelBoard& board, BoardTile& picked) = 0;
        /// The pick has settled.
        virtual void AfterPick(LevelBoard& board) = 0;
    };

    /// The tile to pick next, or null when nothing can be picked.
    static BoardTile* Choose(const LevelBoard& board);
    /// Plays the level to its end with the board's instant picks; with `ruleDifficulty`, every
    /// stack pick runs the stack rule at that difficulty. `watcher`, if any, hears every pick.
    static Outcome Play(const MatchLevelData& level, bool onlyLevel2,
                        std::optional<float> ruleDifficulty = std::nullopt, Watcher* watcher = nullptr);
};

}  // namespace Quorrel
