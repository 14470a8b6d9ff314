#pragma once

#include <string_view>
#include <vector>

#include "board/content/DownListData.h"
#include "board/content/TileCardData.h"
#include "board/content/UpLayerData.h"

namespace Quorrel {

class TypePoolSource;

/// One stage of a level: free tiles in layers and stack tiles in stacks, with the level's own
/// tile types in place of the labels the stage text uses. Pure data plus the rules that build
/// it, so many stages can be built at once on several threads.
struct LevelStep {
    /// Index = layer ID; layer 0 lies lowest; layers the text skips exist and are empty.
    std::vector<UpLayerData> UpList;
    /// In the order of the stage text.
    std::vector<DownListData> DownList;
    /// The stage's types after remapping, in the order they were given out.
    std::vector<int> tileTypeList;

    /// Fills a freshly made stage from a stage text, remapping its types through the pool the
    /// source draws for `levelId`. Clears only tileTypeList. Throws StageTextError naming the
    /// level, item and field when the text is broken (the stage is then unusable).
    void SetValue(std::string_view sContent, int levelId, const TypePoolSource& pool);
    /// The same through the game's level content service.
    void SetValue(std::string_view sContent, int levelId);

    /// Gives the tiles of `changeList` their level types, the k-th distinct label in list order
    /// taking the k-th usable pool entry minus 1; a tile leaves the list once it has its type.
    /// Tiles keep their label when the pool runs out.
    void ChangeType(std::vector<TileCardData*>& changeList, int level, int count, const TypePoolSource& pool);

    /// Turns one type into golden tiles (256): a seeded pick among the listed types of which at
    /// most 3 tiles are exposed. Nothing happens when there is no candidate.
    void spawnGoldenTile(int seed);
    /// Turns one type into collect tiles (257): a seeded pick among the ordinary types that are
    /// not the level's newest tier. Nothing happens when there is no candidate.
    void spawnCollectTile(int seed, int level, const TypePoolSource& pool);
    void spawnCollectTile(int seed, int level);

    /// How many tiles of the layers and stacks have this type.
    int countType(int type) const;

  private:
    /// Gives every tile of type `from` the type `to` and swaps it in tileTypeList.
    void retype(int from, int to);
};

}  // namespace Quorrel
