#pragma once

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "board/content/LevelElement.h"
#include "board/content/MatchLevelData.h"
#include "board/content/TileElement.h"
#include "board/content/TypePoolSource.h"

namespace Quorrel {

class LevelTable;
class InfinityLevelTable;
class TileTable;
class LevelEventStatus;
class InfinityLevelElement;

/// The level-content service: finds a regular level's rows (the authored levels, then an
/// endless cycle through the infinity table), builds its MatchLevelData, draws the tile-type
/// pool of a level and does the chapter arithmetic. Keeps no state but the working row.
class ChapterLogic : public TypePoolSource {
  public:
    /// Reads the tables the registry loaded.
    ChapterLogic();
    /// Reads these tables instead (tests, the level tools); they must outlive the service.
    ChapterLogic(LevelTable& levels, InfinityLevelTable& infinity, TileTable& tiles);

    /// Whose answers decide the event tiles; none running until set. Must outlive the service.
    void setEventStatus(const LevelEventStatus* status);

    /// The regular level, ready for the board; nothing when it has no row. Throws
    /// StageTextError (naming the stage) for a broken text and NoUnlockedTileError when no tile
    /// type is unlocked at the level.
    std::optional<MatchLevelData> GetMatchLevelData(int LevelId);

    /// The working row filled for `levelId`, or null when a row is missing. The one row is
    /// refilled by every call: read what is needed before the next.
    LevelElement* GetLevelElement(int levelId);
    /// The table rows holding stage 1 and stage 2 of the level (null for a missing one); the
    /// re-typing writes new stage texts into them.
    std::pair<LevelElement*, LevelElement*> GetContentLevelElement(int levelId);

    int GetNormalTableLastLevel() const;
    int GetInfinityTableLastLevel() const;

    /// Levels 10, 20, ...
    static bool IsChapterEndLevel(int level);
    /// The position 1 to 10 of the level in its chapter.
    static int GetLevelIndexByLevel(int level);
    /// level / 10 + 1, so a chapter's end level already counts to the next chapter.
    static int GetChapterIdByLevel(int level);

    /// The tile rows unlocked at `level`, in table order.
    std::vector<TileElement*> getAllUnlockType(int level) const;
    /// The pool for a stage using `count` types: the newest tier first, then seeded picks
    /// spread evenly over the colours. Throws NoUnlockedTileError.
    std::vector<int> getTypePoolByLevelAndCount(int level, int count) const override;
    /// The draw itself: every fixed id, then one seeded pick per addend row taken, always from
    /// the colours used least so far, until `count` ids or no addend row is left.
    static std::vector<int> getTypePoolByLevelAndCount(const std::vector<TileElement*>& fixedPool,
                                                       std::vector<TileElement*> addendPool, int count,
                                                       int seed);
    /// The newest tier's ids while it is neither tier 1 nor the last tier; else empty. Throws
    /// NoUnlockedTileError.
    std::vector<int> getFixedTypePollByLevel(int level) const override;

    static int getLevelStepTotalGoldenTypeCount(const LevelStep& step);
    static int getLevelStepTotalCollectTypeCount(const LevelStep& step);

    /// The working row; null until the first GetLevelElement.
    std::unique_ptr<LevelElement> levelElement;

  private:
    struct Rows {
        LevelElement* step1 = nullptr;
        LevelElement* step2 = nullptr;
        /// Set beyond the last authored level.
        const InfinityLevelElement* cycleRow = nullptr;
        int cyclePosition = 0;
        bool found = false;
    };
    Rows findRows(int levelId);
    /// The unlocked rows split by tier: the fixed ones and the addend ones.
    std::pair<std::vector<TileElement*>, std::vector<TileElement*>> splitTiers(int level) const;

    LevelTable& levelTable() const;
    InfinityLevelTable& infinityTable() const;
    TileTable& tileTable() const;

    LevelTable* levels = nullptr;
    InfinityLevelTable* infinity = nullptr;
    TileTable* tiles = nullptr;
    const LevelEventStatus* events = nullptr;
};

}  // namespace Quorrel
