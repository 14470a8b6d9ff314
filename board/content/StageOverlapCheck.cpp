/*
 * Compares the stacks of a stage with its free tiles and with each other by position alone, so a
 * free tile conflicts with a stack whatever its layer, and turns the first hit into an error that
 * names the level and stage.
 */
#include "board/content/StageOverlapCheck.h"

#include <cstdlib>

#include "board/content/LevelStep.h"
#include "board/content/MatchLevelData.h"
#include "board/content/StageOverlapError.h"

namespace Quorrel {

namespace {

// Places are in half tiles: footprints two apart each way only touch.
bool overlaps(int x1, int y1, int x2, int y2) {
    // Both distances must be under 2: 5,1 and 4,0 overlap, while 5,1 and 3,0 do not because X
    // differs by 2.
    return std::abs(x1 - x2) < 2 && std::abs(y1 - y2) < 2;
}

}  // namespace

std::vector<std::string> StageOverlapCheck::Find(const LevelStep& step, size_t stack) {
    std::vector<std::string> found;
    // An index past the last stack throws std::out_of_range.
    const DownListData& d = step.DownList.at(stack);
    const std::string where = "stack at " + std::to_string(d.X) + "," + std::to_string(d.Y);
    for (const UpLayerData& l : step.UpList)
        for (const TileCardData& t : l.AllTiles)
            if (overlaps(d.X, d.Y, t.X, t.Y))
                found.push_back(where + " overlaps the free tile " + std::to_string(t.Layer) + "^" +
                                std::to_string(t.X) + "^" + std::to_string(t.Y));
    // Starts after the stack itself, so a pair of stacks is reported once, by the earlier one.
    for (size_t o = stack + 1; o < step.DownList.size(); ++o)
        if (overlaps(d.X, d.Y, step.DownList[o].X, step.DownList[o].Y))
            found.push_back(where + " overlaps the stack at " + std::to_string(step.DownList[o].X) + "," +
                            std::to_string(step.DownList[o].Y));
    return found;
}

void StageOverlapCheck::Check(const MatchLevelData& level) {
    int stage = 1;
    for (const LevelStep* step : {&level.Step1, &level.Step2}) {
        for (size_t s = 0; s < step->DownList.size(); ++s) {
            const std::vector<std::string> found = Find(*step, s);
            if (!found.empty()) throw StageOverlapError(level.ID, stage, found.front());
        }
        ++stage;
    }
}

}  // namespace Quorrel
