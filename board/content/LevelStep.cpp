/*
 * Turns a stage text into layers of free tiles and stacks, then swaps the labels of the text for
 * the tile types of a pool. Parsing fills the lists and counts the labels; only after both halves
 * are read does it collect pointers to the tiles and pass them on for remapping, which records the
 * types it gives out in tileTypeList. The golden and collect steps choose from that list, so they
 * need a stage that has been read, and whichever runs second no longer finds the type the first
 * one replaced.
 */
#include "board/content/LevelStep.h"

#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>

#include "board/content/StageText.h"
#include "board/content/StageTextError.h"
#include "board/content/TypePoolSource.h"
#include "board/model/TileKind.h"
#include "engine/core/Log.h"
#include "foundation/core/Random.h"

namespace Quorrel {

namespace {

/// Far beyond any authored board; a larger layer number is a broken text, not a reason to
/// allocate millions of empty layers.
constexpr int kLayerLimit = 1024;

/// Far beyond any authored board's places, and small enough that the distances and neighbours
/// the board computes from two places never overflow.
constexpr int kPlaceLimit = 10000;

/// The highest ordinary type that collect tiles may replace.
constexpr int kCollectMaxType = 27;

const char* const kFreeFields[] = {"Layer", "X", "Y", "Type"};
const char* const kStackFields[] = {"X", "Y", "Types", "Direction"};

// The error names only the field and its text; the catch blocks in SetValue add the level and the
// item as it passes through.
int field(std::string_view text, const char* name) {
    const auto value = StageText::ParseInt(text);
    if (!value) throw StageTextError(name, std::string(text), "is not a whole number");
    return *value;
}

/// A place on the board: X or Y of a free tile or a stack.
int place(std::string_view text, const char* name) {
    const int value = field(text, name);
    // Both ends are allowed: 10000 and -10000 pass, 10001 throws.
    if (value < -kPlaceLimit || value > kPlaceLimit)
        throw StageTextError(name, std::string(text),
                             "lies beyond the " + std::to_string(kPlaceLimit) + " places a board may span");
    return value;
}

// Counts from 1 for the reader, so index 0 is shown as item 1. Items skipped for having too few
// fields still count, because the index is the position in the cut text.
std::string itemName(const char* kind, size_t index, std::string_view text) {
    return std::string(kind) + " " + std::to_string(index + 1) + " \"" + std::string(text) + "\"";
}

/// Where a free tile landed, kept until all tiles are read and their places are stable.
struct FreeTilePlace {
    size_t layer;
    size_t index;
};

/// The per-type tile counts, keys in order of first appearance.
class TypeCounts {
  public:
    // A linear search keeps the order of arrival: adding 5, 2, 5 leaves the pairs (5, 2) and (2,
    // 1).
    void add(int type) {
        auto it = std::find_if(counts.begin(), counts.end(), [&](const auto& c) { return c.first == type; });
        if (it == counts.end())
            counts.emplace_back(type, 1);
        else
            ++it->second;
    }
    const std::vector<std::pair<int, int>>& all() const { return counts; }

  private:
    std::vector<std::pair<int, int>> counts;
};

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

}  // namespace

void LevelStep::SetValue(std::string_view sContent, int levelId) {
    SetValue(sContent, levelId, TypePoolSource::game());
}

void LevelStep::SetValue(std::string_view sContent, int levelId, const TypePoolSource& pool) {
    tileTypeList.clear();
    std::vector<FreeTilePlace> freePlaces;
    // Stacks that were there before this call stay out of the remapping at the end, which starts
    // from this index.
    const size_t firstStack = DownList.size();
    TypeCounts counts;

    // The first part is read without a size check, so Cut has to return at least one part even for
    // an empty text.
    const auto parts = StageText::Cut(sContent, '|');
    const auto freeItems = StageText::Cut(parts[0], '&');
    for (size_t i = 0; i < freeItems.size(); ++i) {
        const auto fields = StageText::Cut(freeItems[i], '^');
        // An item with fewer than four fields is passed over without an error, so an empty half
        // simply adds nothing. Fields after the fourth are ignored.
        if (fields.size() < 4) continue;
        try {
            TileCardData tile;
            tile.Layer = field(fields[0], kFreeFields[0]);
            tile.X = place(fields[1], kFreeFields[1]);
            tile.Y = place(fields[2], kFreeFields[2]);
            tile.Type = field(fields[3], kFreeFields[3]);
            // The range is tested before the casts to size_t below, where a negative layer would
            // turn into a huge index.
            if (tile.Layer < 0) throw StageTextError("Layer", std::string(fields[0]), "is negative");
            if (tile.Layer >= kLayerLimit)
                throw StageTextError(
                    "Layer", std::string(fields[0]),
                    "is beyond the " + std::to_string(kLayerLimit) + " layers a stage may have");
            // Keeps a layer's index equal to its ID: if the first tile lies on layer 2, layers 0,
            // 1 and 2 are all created here.
            while (UpList.size() <= static_cast<size_t>(tile.Layer)) {
                UpLayerData layer;
                layer.ID = static_cast<int>(UpList.size());
                UpList.push_back(std::move(layer));
            }
            auto& layerTiles = UpList[static_cast<size_t>(tile.Layer)].AllTiles;
            // The size before the push is the index the tile is about to get. A pointer taken now
            // could dangle as soon as UpList or this layer grows.
            freePlaces.push_back({static_cast<size_t>(tile.Layer), layerTiles.size()});
            layerTiles.push_back(tile);
            counts.add(tile.Type);
        } catch (StageTextError& error) {
            // Caught by reference and rethrown with a bare throw, so the same exception object
            // leaves with its level and item filled in.
            error.setLevel(levelId);
            error.setItem(itemName("free tile", i, freeItems[i]));
            throw;
        }
    }

    if (parts.size() >= 2) {
        const auto stackItems = StageText::Cut(parts[1], '&');
        for (size_t i = 0; i < stackItems.size(); ++i) {
            const auto fields = StageText::Cut(stackItems[i], '^');
            if (fields.size() < 4) continue;
            try {
                DownListData stack;
                stack.X = place(fields[0], kStackFields[0]);
                stack.Y = place(fields[1], kStackFields[1]);
                stack.Direction = static_cast<Direction>(field(fields[3], kStackFields[3]));
                stack.SetValue(fields[2]);
                // Counted before the move, since the stack must not be read once its contents have
                // gone into DownList.
                for (const TileCardData& tile : stack.AllTiles) counts.add(tile.Type);
                DownList.push_back(std::move(stack));
            } catch (StageTextError& error) {
                error.setLevel(levelId);
                error.setItem(itemName("stack", i, stackItems[i]));
                throw;
            }
        }
    }

    // A label whose count is no multiple of 3 is only logged and the stage is still built. Counts
    // of 3, 4 and 5 log just the 4, as the loop stops at the first.
    for (const auto& [type, count] : counts.all()) {
        if (count % 3 != 0) {
            engine::Log::error("<color=red>OvaloLevelData-->Fail  " + std::to_string(type) + " " +
                               std::to_string(count) + " False</color>");
            break;
        }
    }

    // Reading order: free tiles as the text lists them, then stack tiles stack by stack.
    std::vector<TileCardData*> allTiles;
    for (const FreeTilePlace& place : freePlaces)
        allTiles.push_back(&UpList[place.layer].AllTiles[place.index]);
    for (size_t s = firstStack; s < DownList.size(); ++s)
        for (TileCardData& tile : DownList[s].AllTiles) allTiles.push_back(&tile);
    // Passes the number of distinct labels, not of tiles: 7, 7, 7, 2, 2, 2 gives 2. The pointers
    // stay valid because neither list grows after they are taken.
    ChangeType(allTiles, levelId, static_cast<int>(counts.all().size()), pool);
}

void LevelStep::ChangeType(std::vector<TileCardData*>& changeList, int level, int count,
                           const TypePoolSource& pool) {
    // Returns before the pool is drawn, so a stage without tiles never asks the source for one.
    if (changeList.empty()) return;
    const std::vector<int> typePool = pool.getTypePoolByLevelAndCount(level, count);
    while (!changeList.empty()) {
        // Copied, because the front tile's own Type is overwritten during the erase below.
        const int label = changeList.front()->Type;
        // The first entry not yet given out; an entry of 0 or less is given out as a broken
        // type and the label then takes the next one.
        int type = 0;
        bool found = false;
        for (const int entry : typePool) {
            const int candidate = entry - 1;
            // tileTypeList doubles as the record of used entries, so a repeated entry is skipped
            // and no two labels share a type. With the pool 4, 0, 9, the first label gets 3; the
            // second passes over 4, logs the 0 as -1 and gets 8.
            if (contains(tileTypeList, candidate)) continue;
            tileTypeList.push_back(candidate);
            if (candidate < 0) {
                engine::Log::error("<color=red>ChangeType-->Fail</color> " +
                                   std::to_string(tileTypeList.size()));
                continue;
            }
            type = candidate;
            found = true;
            break;
        }
        if (!found) {
            engine::Log::error("<color=red>ChangeType-->Fail</color> " + std::to_string(tileTypeList.size()));
            return;
        }
        // Retyped tiles leave the list at once, so a new type that equals a later label is not
        // remapped again: if label 7 becomes 2, only tiles still labelled 2 match in the next
        // round. The front tile always matches, so each round shortens the list and the loop ends.
        std::erase_if(changeList, [&](TileCardData* tile) {
            if (tile->Type != label) return false;
            tile->Type = type;
            return true;
        });
    }
}

void LevelStep::spawnGoldenTile(int seed) {
    if (tileTypeList.empty()) return;
    TypeCounts exposed;
    for (const UpLayerData& layer : UpList) {
        for (const TileCardData& tile : layer.AllTiles) {
            // Being near on one axis in a higher layer is enough: a tile at 4,0 is covered by one
            // at 5,20, since X differs by 1.
            bool covered = false;
            for (const UpLayerData& above : UpList) {
                if (above.ID <= layer.ID) continue;
                for (const TileCardData& other : above.AllTiles) {
                    // Either band is enough: this is how the game has always chosen golden types.
                    if (std::abs(other.X - tile.X) <= 1 || std::abs(other.Y - tile.Y) <= 1) {
                        covered = true;
                        break;
                    }
                }
                if (covered) break;
            }
            if (!covered) exposed.add(tile.Type);
        }
    }
    // Only the last tile of a stack counts as exposed.
    for (const DownListData& stack : DownList)
        if (!stack.AllTiles.empty()) exposed.add(stack.AllTiles.back().Type);

    std::vector<int> candidates;
    for (int type : tileTypeList) {
        const auto& all = exposed.all();
        auto it = std::find_if(all.begin(), all.end(), [&](const auto& c) { return c.first == type; });
        // A type with no exposed tile is missing from the counts and qualifies like one with 1 to
        // 3; 4 exposed tiles rule it out.
        if (it == all.end() || it->second < 4) candidates.push_back(type);
    }
    if (candidates.empty()) return;
    // A fresh generator per call makes the pick depend only on the seed and the candidates, whose
    // order follows tileTypeList.
    Vastrel::Random random(seed);
    retype(candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size()) - 1))],
           TileKind::goldenType);
}

void LevelStep::spawnCollectTile(int seed, int level) {
    spawnCollectTile(seed, level, TypePoolSource::game());
}

void LevelStep::spawnCollectTile(int seed, int level, const TypePoolSource& pool) {
    if (tileTypeList.empty()) return;
    const std::vector<int> fixed = pool.getFixedTypePollByLevel(level);
    std::vector<int> candidates;
    // The fixed list numbers types one higher, as the pool does, so an entry of 9 rules out type
    // 8. Type 27 itself still qualifies.
    for (int type : tileTypeList)
        if (type <= kCollectMaxType && !contains(fixed, type + 1)) candidates.push_back(type);
    if (candidates.empty()) return;
    Vastrel::Random random(seed);
    retype(candidates[static_cast<size_t>(random.Range(0, static_cast<int>(candidates.size()) - 1))],
           TileKind::collectType);
}

int LevelStep::countType(int type) const {
    int count = 0;
    for (const UpLayerData& layer : UpList)
        count += static_cast<int>(std::count_if(layer.AllTiles.begin(), layer.AllTiles.end(),
                                                [&](const TileCardData& t) { return t.Type == type; }));
    for (const DownListData& stack : DownList)
        count += static_cast<int>(std::count_if(stack.AllTiles.begin(), stack.AllTiles.end(),
                                                [&](const TileCardData& t) { return t.Type == type; }));
    return count;
}

void LevelStep::retype(int from, int to) {
    for (UpLayerData& layer : UpList)
        for (TileCardData& tile : layer.AllTiles)
            if (tile.Type == from) tile.Type = to;
    for (DownListData& stack : DownList)
        for (TileCardData& tile : stack.AllTiles)
            if (tile.Type == from) tile.Type = to;
    // The new type goes to the end: replacing 8 in 3, 8, 5 by 256 leaves 3, 5, 256. The old type
    // must be in the list, as erase needs a real position; both callers pick it from there.
    tileTypeList.push_back(to);
    tileTypeList.erase(std::find(tileTypeList.begin(), tileTypeList.end(), from));
}

}  // namespace Quorrel
