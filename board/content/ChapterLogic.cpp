/*
 * Resolves a level number to table rows and turns them into board data. Lookups go through
 * findRows, which decides between the authored levels and the endless cycle; GetLevelElement
 * merges the rows into one working row, and GetMatchLevelData parses its texts and adds event
 * tiles. While parsing, the stages get this object as their type pool source, which leads back to
 * splitTiers and the seeded draw. The tables come from the constructor or, failing that, from the
 * registry at each call.
 */
#include "board/content/ChapterLogic.h"

#include <algorithm>
#include <limits>
#include <string>

#include "board/content/InfinityLevelTable.h"
#include "board/content/LevelEventStatus.h"
#include "board/content/LevelTable.h"
#include "board/content/NoUnlockedTileError.h"
#include "board/content/StageTextError.h"
#include "board/content/TileTable.h"
#include "board/model/TileKind.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/Random.h"
#include "foundation/tables/GameTable.h"

namespace Quorrel {

namespace {

// Stands in while no status has been set, so GetMatchLevelData can ask its questions without a
// null check.
const FixedLevelEventStatus noEventRunning;

/// Use counts per colour, in the order the colours were first met.
class ColourUse {
  public:
    // Adds an unknown colour with count 0. The reference points into the vector, so use it at
    // once: a later call that adds a colour may move the storage.
    int& of(int colour) {
        for (auto& [c, n] : uses)
            if (c == colour) return n;
        return uses.emplace_back(colour, 0).second;
    }

  private:
    std::vector<std::pair<int, int>> uses;
};

// The parser doesn't know which stage it is reading, so the number is added to the error on its
// way out; the bare throw passes on the same exception object.
void readStage(LevelStep& step, const std::string& text, int levelId, int stage, const TypePoolSource& pool) {
    try {
        step.SetValue(text, levelId, pool);
    } catch (StageTextError& error) {
        error.setStage(stage);
        throw;
    }
}

}  // namespace

ChapterLogic::ChapterLogic() = default;

ChapterLogic::ChapterLogic(LevelTable& levels, InfinityLevelTable& infinity, TileTable& tiles)
    : levels(&levels), infinity(&infinity), tiles(&tiles) {}

void ChapterLogic::setEventStatus(const LevelEventStatus* status) {
    events = status;
}

LevelTable& ChapterLogic::levelTable() const {
    return levels ? *levels : GameTable::GetTable<LevelTable>();
}

InfinityLevelTable& ChapterLogic::infinityTable() const {
    return infinity ? *infinity : GameTable::GetTable<InfinityLevelTable>();
}

TileTable& ChapterLogic::tileTable() const {
    return tiles ? *tiles : GameTable::GetTable<TileTable>();
}

int ChapterLogic::GetNormalTableLastLevel() const {
    return levelTable().LastId();
}

int ChapterLogic::GetInfinityTableLastLevel() const {
    return infinityTable().LastId();
}

// Up to the last authored level both stages come from one row. Beyond it, a cycle row names one
// level row for each stage, so stage 1 of one level can be paired with stage 2 of another.
ChapterLogic::Rows ChapterLogic::findRows(int levelId) {
    Rows rows;
    LevelTable& table = levelTable();
    const int last = GetNormalTableLastLevel();
    if (levelId <= last) {
        rows.step1 = rows.step2 = table.GetElement(levelId);
        rows.found = rows.step1 != nullptr;
        return rows;
    }
    // With 100 authored levels and a cycle of 30, level 101 maps to position 1, level 130 to 30
    // and level 131 to 1 again. Subtracting 1 before the modulo and adding it after keeps
    // positions in 1 to 30, never 0.
    const int cycle = GetInfinityTableLastLevel();
    // Without an endless cycle there is nothing beyond the last level: the table's warning
    // names the first place that would have been asked for.
    const int position = cycle > 0 ? (levelId - last - 1) % cycle + 1 : levelId - last;
    rows.cyclePosition = position;
    rows.cycleRow = infinityTable().GetElement(position);
    if (!rows.cycleRow) return rows;
    rows.step1 = table.GetElement(rows.cycleRow->Step1Idx);
    rows.step2 = table.GetElement(rows.cycleRow->Step2Idx);
    rows.found = rows.step1 && rows.step2;
    return rows;
}

LevelElement* ChapterLogic::GetLevelElement(int levelId) {
    // Twelve empty cells, one for each column the LevelElement constructor reads.
    if (!levelElement) levelElement = std::make_unique<LevelElement>(std::vector<std::string>(12));
    const Rows rows = findRows(levelId);
    // Checked before the row is touched, so a failed lookup leaves the previous level's values in
    // it.
    if (!rows.found) return nullptr;
    LevelElement& row = *levelElement;
    row.Id = levelId;
    row.Step1Content = rows.step1->Step1Content;
    row.Step1Seed = rows.step1->Step1Seed;
    row.Step1ShapeId = rows.step1->Step1ShapeId;
    row.Step2Content = rows.step2->Step2Content;
    row.Step2Seed = rows.step2->Step2Seed;
    row.Step2ShapeId = rows.step2->Step2ShapeId;
    // In the cycle the stage texts still come from the level rows, but the difficulty figures come
    // from the cycle row, and the position stands in as LumettaId.
    if (rows.cycleRow) {
        row.Step2FailureNum = rows.cycleRow->Step2FailureNum;
        row.DownTileDiff = rows.cycleRow->DownTileDiff;
        row.FailNumInLevel = rows.cycleRow->FailNumInLevel;
        row.LumettaId = std::to_string(rows.cyclePosition);
    } else {
        row.Step2FailureNum = rows.step1->Step2FailureNum;
        row.DownTileDiff = rows.step1->DownTileDiff;
        row.FailNumInLevel = rows.step1->FailNumInLevel;
        row.LumettaId = rows.step1->LumettaId;
    }
    return &row;
}

std::pair<LevelElement*, LevelElement*> ChapterLogic::GetContentLevelElement(int levelId) {
    const Rows rows = findRows(levelId);
    return {rows.step1, rows.step2};
}

std::optional<MatchLevelData> ChapterLogic::GetMatchLevelData(int LevelId) {
    const LevelElement* row = GetLevelElement(LevelId);
    if (!row) return std::nullopt;
    MatchLevelData level;
    level.ID = level.Level = LevelId;
    level.Chapter = 1;
    level.lumettaId = row->LumettaId;
    readStage(level.Step1, row->Step1Content, LevelId, 1, *this);
    // Both stages must be read before event tiles are placed, since SetValue supplies the tiles
    // that the spawning and counting below work on.
    readStage(level.Step2, row->Step2Content, LevelId, 2, *this);

    const LevelEventStatus& status = events ? *events : noEventRunning;
    if (status.isRedUzavGo()) level.Step2.spawnGoldenTile(LevelId);
    // Counted before collect tiles are spawned into the same stage, so the total is that of the
    // golden step alone.
    level.goldenTotalCount = getLevelStepTotalGoldenTypeCount(level.Step2);
    if (status.isGoldenBlockActive()) level.Step2.spawnCollectTile(LevelId, LevelId, *this);
    level.collectTotalCount = getLevelStepTotalCollectTypeCount(level.Step2);
    return level;
}

bool ChapterLogic::IsChapterEndLevel(int level) {
    return level % GameConfig::ChapterLevelNum == 0;
}

int ChapterLogic::GetLevelIndexByLevel(int level) {
    // Level 23 gives 3; level 20 gives 0, which stands for the last place and becomes 10.
    const int index = level % GameConfig::ChapterLevelNum;
    return index == 0 ? GameConfig::ChapterLevelNum : index;
}

int ChapterLogic::GetChapterIdByLevel(int level) {
    return level / GameConfig::ChapterLevelNum + 1;
}

std::vector<TileElement*> ChapterLogic::getAllUnlockType(int level) const {
    return tileTable().GetUnlockedElements(level);
}

// Splits by the highest unlock level reached. With tiers 1, 5, 10 and 20 in the table, level 12
// has reached tier 10: its rows are fixed, those of tiers 1 and 5 are addend.
std::pair<std::vector<TileElement*>, std::vector<TileElement*>> ChapterLogic::splitTiers(int level) const {
    const std::vector<TileElement*> unlocked = getAllUnlockType(level);
    if (unlocked.empty()) throw NoUnlockedTileError(level);
    const int a = tileTable().LastUnlockLevel();
    int b = std::numeric_limits<int>::min();
    for (const TileElement* row : unlocked) b = std::max(b, row->UnlockLevel);
    // On the first and the last tier nothing is fixed and every unlocked row competes in the draw.
    if (b == 1 || b == a) return {{}, unlocked};
    std::vector<TileElement*> fixed;
    std::vector<TileElement*> addend;
    for (TileElement* row : unlocked) (row->UnlockLevel == b ? fixed : addend).push_back(row);
    return {fixed, addend};
}

std::vector<int> ChapterLogic::getTypePoolByLevelAndCount(int level, int count) const {
    auto [fixed, addend] = splitTiers(level);
    // The level doubles as the seed, so a level draws the same pool each time while the table and
    // count stay the same.
    return getTypePoolByLevelAndCount(fixed, std::move(addend), count, level);
}

std::vector<int> ChapterLogic::getTypePoolByLevelAndCount(const std::vector<TileElement*>& fixedPool,
                                                          std::vector<TileElement*> addendPool, int count,
                                                          int seed) {
    std::vector<int> pool;
    ColourUse uses;
    // All fixed ids go in even if they exceed `count`; the loop below then adds none. Their
    // colours count as used, which steers the picks toward other colours.
    for (const TileElement* row : fixedPool) {
        pool.push_back(row->Id);
        ++uses.of(row->ColorId);
    }
    for (const TileElement* row : addendPool) uses.of(row->ColorId);
    if (addendPool.empty()) return pool;

    Vastrel::Random random(seed);
    while (static_cast<int>(pool.size()) < count && !addendPool.empty()) {
        // The minimum is taken over the remaining rows only, so a used-up colour can't block the
        // draw. If colour 1 has two uses and colour 2 none, colour 2 is picked until it reaches
        // two or runs out.
        int limit = std::numeric_limits<int>::max();
        for (const TileElement* row : addendPool) limit = std::min(limit, uses.of(row->ColorId));
        std::vector<size_t> candidates;
        for (size_t i = 0; i < addendPool.size(); ++i)
            if (uses.of(addendPool[i]->ColorId) == limit) candidates.push_back(i);
        const size_t at =
            candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size()) - 1))];
        const TileElement* pick = addendPool[at];
        ++uses.of(pick->ColorId);
        // Removing the row prevents a second pick of it; erase keeps the order of the rest, on
        // which the seeded indices depend.
        addendPool.erase(addendPool.begin() + static_cast<std::ptrdiff_t>(at));
        pool.push_back(pick->Id);
    }
    return pool;
}

std::vector<int> ChapterLogic::getFixedTypePollByLevel(int level) const {
    std::vector<int> ids;
    for (const TileElement* row : splitTiers(level).first) ids.push_back(row->Id);
    return ids;
}

int ChapterLogic::getLevelStepTotalGoldenTypeCount(const LevelStep& step) {
    return step.countType(TileKind::goldenType);
}

int ChapterLogic::getLevelStepTotalCollectTypeCount(const LevelStep& step) {
    return step.countType(TileKind::collectType);
}

}  // namespace Quorrel
