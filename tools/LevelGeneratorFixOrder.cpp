/*
 * Writes a stage as text with its board tiles in a fixed order, so that the order of tiles inside
 * the layers does not affect the result, and appends such lines for a list of levels to a file.
 */
#include "tools/LevelGeneratorFixOrder.h"

#include <algorithm>

#include "tools/LGHelp.h"

namespace Quorrel {

std::string LevelGeneratorFixOrder::FixOrder2(const LevelStep& step) {
    std::vector<TileCardData> tiles;
    for (const auto& layer : step.UpList)
        tiles.insert(tiles.end(), layer.AllTiles.begin(), layer.AllTiles.end());
    // Row goes before column: on one layer, X 5 in row 1 precedes X 0 in row 2.
    std::stable_sort(tiles.begin(), tiles.end(), [](const TileCardData& a, const TileCardData& b) {
        if (a.Layer != b.Layer) return a.Layer < b.Layer;
        if (a.Y != b.Y) return a.Y < b.Y;
        return a.X < b.X;
    });
    std::string text;
    for (size_t i = 0; i < tiles.size(); ++i)
        text += (i ? "&" : "") + std::to_string(tiles[i].Layer) + "^" + std::to_string(tiles[i].X) + "^" +
                std::to_string(tiles[i].Y) + "^" + std::to_string(tiles[i].Type);
    if (step.DownList.empty()) return text;
    text += "|";
    bool firstStack = true;
    for (const auto& stack : step.DownList) {
        // Empty stacks have no first tile to give position and direction. A flag, not the index,
        // places the "&", so a skipped leading stack leaves no stray separator.
        if (stack.AllTiles.empty()) continue;
        const auto& first = stack.AllTiles.front();
        text += std::string(firstStack ? "" : "&") + std::to_string(first.X) + "^" + std::to_string(first.Y) +
                "^";
        for (size_t i = 0; i < stack.AllTiles.size(); ++i)
            text += (i ? "%" : "") + std::to_string(stack.AllTiles[i].Type);
        text += "^" + std::to_string(static_cast<int>(first.Direction));
        firstStack = false;
    }
    return text;
}

void LevelGeneratorFixOrder::FixAllDCLevels(const std::vector<std::pair<int, LevelStep>>& levels) {
    std::string text;
    for (const auto& [id, step] : levels) text += std::to_string(id) + "\t" + FixOrder2(step) + "\n";
    LGHelp::AppendToFile(text, "dc_level_fix_order.tsv");
}

}  // namespace Quorrel
