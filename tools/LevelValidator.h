#pragma once

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

#include "board/content/InfinityLevelTable.h"
#include "board/content/LevelTable.h"
#include "board/content/TileTable.h"
#include "daily/DCLevelTable.h"

namespace Quorrel {

class ChapterLogic;
struct LevelStep;
struct MatchLevelData;

/// Checks the shipped level content before it reaches a player: builds every authored level
/// and two rounds of the endless cycle under each event state, checks the rules a stage must
/// keep, and plays each level to a win with a greedy picker in both stage modes; the daily
/// levels are built and played the same way. One line per level; a failure names the level, the
/// stage and the rule.
class LevelValidator {
  public:
    /// The tables from their encrypted resources (deciphered with the build's table key), the
    /// daily levels among them. Throws Vastrel::TableError.
    void LoadResources(const std::filesystem::path& tableFolder);
    /// The tables from plain TSV files (Tile.tsv, Level.tsv, InfinityLevel.tsv, and DCLevel.tsv
    /// when the folder holds one). Throws Vastrel::TableError.
    void LoadPlain(const std::filesystem::path& folder);

    /// Checks every level, writes one line per level to `out`, and returns whether all held.
    bool Run(std::ostream& out);

    /// Re-types every authored stage that carries seed pairs, once per pair, and checks and
    /// plays each result as Run does. One line per pair; returns whether all held.
    bool RunRetype(std::ostream& out);
    /// Plays every level with the stack rule on at a new player's difficulty and reports each
    /// ending, then plays them all again at difficulty 0, 0.5 and 1 and counts the stack picks
    /// where the rule gave the uncovered tile a type of the rank that difficulty asks for.
    /// Returns whether every level of the first chapter was won and every choice followed.
    bool RunRule(std::ostream& out);

    /// The command line: [--retype | --rule] [--tables DIR] [--settings FILE]; returns the exit
    /// code.
    static int Main(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

    LevelTable levels{"Level"};
    InfinityLevelTable infinity{"InfinityLevel"};
    TileTable tiles{"Tile"};
    DCLevelTable dcLevels{"DCLevel"};
    /// Whether the daily levels were loaded and are checked.
    bool hasDailyLevels = false;

  private:
    /// The failures of one built stage, each "stage S: rule".
    void checkStage(const LevelStep& step, int levelId, int stage, ChapterLogic& logic,
                    std::vector<std::string>& failures) const;
    /// Plays the level through the board model in both stage modes; a mode not won is a failure.
    void playLevel(const MatchLevelData& level, std::vector<std::string>& failures) const;
    /// Every DCLevel row as the game builds it (one stage typed for the row's id, an empty
    /// second stage), checked and played; the ids must run from 1 without gaps.
    bool runDaily(std::ostream& out, ChapterLogic& logic);
};

}  // namespace Quorrel
