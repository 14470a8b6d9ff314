/*
 * Estimates, for the types hidden under stack tiles, how many taps would finish a triple, and
 * gives the type the difficulty points at to the tile beneath the tapped one. Execute fixes the
 * order: Prepare copies the board and tray lists, GetHiddenTiles filters them, SelectAlgorithm
 * ranks with CalcRemoveStepNumByType, and SwapTileType applies the choice. The steps share their
 * data through members, so none can run before the one that fills them. The lists are copies but
 * the tiles are the real ones, so the final swap changes the board itself.
 */
#include "board/model/DownTileRuleStep.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <string>
#include <unordered_set>
#include <utility>

#include "board/model/AICommon.h"
#include "board/model/LevelBoard.h"
#include "engine/core/Log.h"

namespace Quorrel {

namespace {

// The rule runs on every stack tap of every tool run: a line nobody reads is never formatted.
template <class Format>
void logLine(Format&& format) {
    if (engine::Log::enabled()) engine::Log::info(format());
}

std::string typesJson(const std::vector<BoardTile*>& tiles) {
    nlohmann::json types = nlohmann::json::array();
    for (const BoardTile* t : tiles) types.push_back(t->Type);
    return types.dump();
}

int countType(const std::vector<BoardTile*>& tiles, int type) {
    return int(
        std::count_if(tiles.begin(), tiles.end(), [type](const BoardTile* t) { return t->Type == type; }));
}

}  // namespace

void DownTileRuleStep::Execute(BoardTile& tapped, float difficulty) {
    engine::Log::info("----------DownTileRule Execute");
    clickTile = &tapped;
    // A tile lying on nothing uncovers nothing; leaving here also keeps SwapTileType from reading
    // a null nextTile.
    if (tapped.DownList.empty()) return;
    nextTile = tapped.DownList.back();
    Prepare();
    hiddenTiles = GetHiddenTiles();
    SwapTileType(SelectAlgorithm(difficulty));
}

void DownTileRuleStep::Prepare() {
    upTiles = level.board.UpTiles;
    downTiles = level.board.DownTiles;
    magnetTiles = level.tray.MagnetTileList;
    barTiles = level.tray.MatchTileList;
    const int type = clickTile->Type;
    // The tapped tile is already in the tray, so a full count means this tap completed a set.
    // Those tiles are about to leave and must not count as progress toward the next one. Only the
    // copy is trimmed.
    if (countType(barTiles, type) >= AICommon::RemoveNum)
        std::erase_if(barTiles, [type](const BoardTile* t) { return t->Type == type; });
    logLine([&] { return "DownTileRule clickTile Type: " + std::to_string(type); });
    logLine([&] { return "DownTileRule bar Types: " + typesJson(barTiles); });
}

std::vector<BoardTile*> DownTileRuleStep::GetHiddenTiles() const {
    std::vector<BoardTile*> hidden;
    // The tapped tile is still on the board, so a stack tile beneath it counts as covered here and
    // its present type stays among the candidates.
    for (BoardTile* t : downTiles)
        if (!t->UpList.empty()) hidden.push_back(t);
    return hidden;
}

int DownTileRuleStep::SelectAlgorithm(float difficulty) {
    // Kept in first-seen order, which the stable sort below preserves between types of equal cost.
    std::vector<int> types;
    for (const BoardTile* t : hiddenTiles)
        if (std::find(types.begin(), types.end(), t->Type) == types.end()) types.push_back(t->Type);
    logLine([&] { return "DownTileRule UniqueTypes: " + nlohmann::json(types).dump(); });

    std::vector<std::pair<int, int>> type2StepNum;
    // The extra one is the tap on the uncovered tile itself.
    for (int type : types) type2StepNum.emplace_back(type, CalcRemoveStepNumByType(type) + 1);
    logLine([&] {
        nlohmann::ordered_json map = nlohmann::ordered_json::object();
        for (auto [type, steps] : type2StepNum) map[std::to_string(type)] = steps;
        return "DownTileRule type2StepNum: " + map.dump(2);
    });

    std::stable_sort(type2StepNum.begin(), type2StepNum.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    // A stack lying over another stack or a free tile can uncover a tile with nothing hidden
    // left: no candidate, so the uncovered tile keeps its type.
    if (type2StepNum.empty()) return nextTile ? nextTile->Type : clickTile->Type;
    // A float product, as the difficulty itself: in double 10 × 0.7f falls just short of 7.
    const int n = int(type2StepNum.size());
    // Five types at difficulty 0.5 give 2.5, so index 2; at 1.1 they give 5.5, capped to index 4;
    // a negative product gives index 0.
    float at = float(n) * difficulty;
    at = at >= 0.f ? std::min(at, float(n - 1)) : 0.f;  // NaN takes the easiest
    const int selected = type2StepNum[size_t(at)].first;
    logLine([&] { return "DownTileRule selectedType: " + std::to_string(selected); });
    return selected;
}

int DownTileRuleStep::CalcRemoveStepNumByType(int type) {
    const int barNum = countType(barTiles, type);
    int magnetNum = 0;
    // Only the last tile of a take-out column can be tapped; the ones before it are priced further
    // down.
    for (const auto& column : magnetTiles)
        if (!column.empty() && column.back()->Type == type) ++magnetNum;
    int downCanClickNum = 0;
    // The tapped tile is still listed and uncovered, but it already counts in barNum, so it is
    // left out.
    for (const BoardTile* t : downTiles)
        if (t != clickTile && t->Type == type && t->UpList.empty()) ++downCanClickNum;
    int upCanClickNum = 0;
    for (const BoardTile* t : upTiles)
        if (t->Type == type && t->UpList.empty()) ++upCanClickNum;
    const int totalNum = upCanClickNum + downCanClickNum + magnetNum;
    logLine([&] {
        return "DownTileRule type:" + std::to_string(type) + " barNum:" + std::to_string(barNum) +
               " magnetNum:" + std::to_string(magnetNum) +
               " downCanClickNum:" + std::to_string(downCanClickNum) +
               " upCanClickNum:" + std::to_string(upCanClickNum) + " totalNum:" + std::to_string(totalNum);
    });
    // The uncovered tile supplies one of the set. With sets of three and one such tile in the
    // tray, 3 - 1 - 1 = 1 more is needed, and if one is within reach the cost is that single tap.
    const int needed = AICommon::RemoveNum - 1 - barNum;
    if (totalNum >= needed) return needed;

    std::vector<std::pair<BoardTile*, int>> tile2StepNum;
    // A buried take-out tile costs the tiles after it plus itself: index 1 in a column of four
    // costs 4 - 1 = 3.
    for (const auto& column : magnetTiles)
        for (size_t i = 0; i + 1 < column.size(); ++i)
            if (column[i]->Type == type) tile2StepNum.emplace_back(column[i], int(column.size() - i));
    for (BoardTile* t : upTiles)
        if (t->Type == type && !t->UpList.empty()) tile2StepNum.emplace_back(t, AICommon::CalcStepNum(*t));
    std::stable_sort(tile2StepNum.begin(), tile2StepNum.end(),
                     [](const auto& a, const auto& b) { return a.second < b.second; });
    logLine([&] {
        nlohmann::json costs = nlohmann::json::array();
        for (const auto& [tile, cost] : tile2StepNum) costs.push_back(cost);
        return "DownTileRule sortedTile2StepNum: " + costs.dump();
    });

    const int missing = needed - totalNum;
    int sum = totalNum;
    // Tiles shared by two paths are paid for once, so a second target under the same cover adds
    // only what is new.
    std::unordered_set<BoardTile*> counted;
    int walked = 0;
    for (const auto& [tile, cost] : tile2StepNum) {
        for (BoardTile* t : AICommon::CalcPathTiles(*tile))
            if (counted.insert(t).second) ++sum;
        // The cheapest targets come first, so the walk stops as soon as enough of them are
        // reached.
        if (++walked == missing) return sum;
    }
    // What is still missing has to come from the covered stack tiles, whose depth is not worked
    // out; each such tile is priced at a third of the hidden count. Ten hidden tiles and one
    // missing give 3.33, adding 3 taps.
    const int h = int(hiddenTiles.size());
    logLine([&] { return "DownTileRule hiddenNum:" + std::to_string(h); });
    // Single precision, rounded half to even (the default rounding mode).
    const float guess = float(h) / 3.f * float(missing - walked);
    return sum + int(std::nearbyint(guess));
}

void DownTileRuleStep::SwapTileType(int selectedType) {
    if (!level.IsAdjust || selectedType == nextTile->Type) return;
    auto partner = std::find_if(hiddenTiles.begin(), hiddenTiles.end(),
                                [selectedType](const BoardTile* t) { return t->Type == selectedType; });
    if (partner == hiddenTiles.end()) return;
    BoardTile& other = **partner;
    std::swap(nextTile->Type, other.Type);
    // The golden steps belong to the type, so they move along with it; left behind, they would sit
    // on a tile of another type.
    std::swap(nextTile->goldenStep, other.goldenStep);
}

}  // namespace Quorrel
