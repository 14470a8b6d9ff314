#pragma once

#include <string>

#include "foundation/data/ItemType.h"
#include "foundation/tracking/ItemKind.h"
#include "foundation/tracking/LevelKind.h"
#include "level/PuzzleType.h"

namespace Quorrel {

/// Tells analytics and statistics which level runs, of which kind, under which name and content
/// hash, and at which player level it started. Remembers two values from a level's start to
/// its quit and derives the rest from the level controller and the player record.
class TrackHelper {
  public:
    /// At "LevelStart" (Regular or DC) and at a daily start (DC). A regular start remembers the
    /// player's level; a daily one keeps the remembered level.
    static void StartLevel(LevelKind levelKind);
    /// After "LevelQuit", and when a daily level returns to the home screen.
    static void QuitLevel();

    static LevelKind GetLevelKind();
    /// The player's level at the last regular start; after a quit the current level.
    static int GetPlayerLevel();
    static PuzzleType GetRunningPuzzleType();
    static bool IsRegularReplay();
    /// +id for a regular level, -id for a daily one, 0 when none.
    static int GetRunningPuzzleLevel();
    /// "level_57", "dc_level_$-12" (the dollar sign belongs to the name), else "unknown_level".
    static std::string GetRunningPuzzleLevelName();
    /// MD5 of the level row's two stage texts; "" when no level ran or the row is missing. The
    /// row comes from the regular level table also while a daily level runs.
    static std::string GetRunningPuzzleMd5();
    /// Kinds 0 to 2 give the item type of the same number, anything else Hint.
    static ItemType ItemKind2ItemType(ItemKind kind);
    /// The player's stock of the tool.
    static int GetItemNumByKind(ItemKind kind);
    static std::string ChangeUI2ScreenName(std::string uiName) { return uiName; }

    /// Back to a fresh process (tests).
    static void ResetForTest() { QuitLevel(); }

  private:
    static inline LevelKind levelKind = LevelKind::None;
    static inline int playerLevel = 0;
};

}  // namespace Quorrel
