/*
 * Lays out and runs the tiles of a level's current stage and of the stage waiting behind it. Begin
 * needs the level data in place and then loads, links and shows in that order, since what is shown
 * depends on the cover links. Each loaded tile stands in its stage's full list and in its free or
 * stack list, and these must change together. A stage switch joins the waiting lists to the
 * current ones and links again. A shuffle has two halves: Shuffle exchanges places and empties the
 * links, AfterShuffle rebuilds lists and links.
 */
#include "board/model/BoardModel.h"

#include <algorithm>
#include <limits>

#include "board/model/BoardHost.h"
#include "board/model/BoardView.h"
#include "board/model/LevelBoard.h"
#include "board/model/TileKind.h"
#include "engine/core/Log.h"

namespace Quorrel {

void BoardModel::Begin() {
    LoadMatchTile();
    LinkTilesRelation();
    UpdateCardsShown();
    if (level.view) {
        level.view->DoScale(1);
        level.view->StagePoint(false, !IsStep2());
    }
}

void BoardModel::Clear() {
    AllMatchTiles.clear();
    AllMatchTiles2.clear();
    // Tiles are destroyed through the free and stack lists only, since the full lists hold the
    // same tiles and would destroy them twice. Each list is emptied before its tiles go, so the
    // loop runs over a copy.
    for (auto* list : {&UpTiles, &UpTiles2, &DownTiles, &DownTiles2}) {
        const auto doomed = *list;
        list->clear();
        for (BoardTile* t : doomed) level.DestroyTile(*t);
    }
    HintUpTiles.clear();
    HintDownTiles.clear();
}

void BoardModel::LoadMatchTile() {
    const MatchLevelData& data = *level.matchLevelData;
    const bool step2HasTiles = !data.Step2.UpList.empty() || !data.Step2.DownList.empty();
    if (level.host.IsOnlyLevel2()) {
        if (step2HasTiles) {
            LoadStep(1, data.Step2);
            // Loading an empty step adds no tiles and sets step2Scale to 1, so IsStep2 takes the
            // stage just loaded for the last one.
            LoadStep(2, LevelStep{});
        } else {
            LoadStep(1, data.Step1);
            LoadStep(2, data.Step2);
        }
        return;
    }
    LoadStep(1, data.Step1);
    LoadStep(2, data.Step2);
    // Both stages share the smaller scale, so the board fits before and after the switch: 0.9 and
    // 0.7 give 0.7 for both.
    step1Scale = step2Scale = std::min(step1Scale, step2Scale);
}

void BoardModel::LoadStep(int nStep, const LevelStep& levelStep) {
    auto& all = nStep == 1 ? AllMatchTiles : AllMatchTiles2;
    auto& up = nStep == 1 ? UpTiles : UpTiles2;
    auto& down = nStep == 1 ? DownTiles : DownTiles2;
    const size_t first = all.size();
    // The extents start inverted, so the first tile placed sets all four. Without tiles they stay
    // that way, which is why an empty stage gets scale 1 below instead of a computed one.
    float minX = std::numeric_limits<float>::max(), minY = minX;
    float maxX = std::numeric_limits<float>::lowest(), maxY = maxX;
    auto place = [&](const TileCardData& data, std::vector<BoardTile*>& list) {
        BoardTile& tile = level.CreateTile();
        all.push_back(&tile);
        list.push_back(&tile);
        tile.Location = InitTileCard(tile, data);
        minX = std::min(minX, tile.Location.x);
        maxX = std::max(maxX, tile.Location.x);
        minY = std::min(minY, tile.Location.y);
        maxY = std::max(maxY, tile.Location.y);
    };
    for (const UpLayerData& layer : levelStep.UpList)
        for (const TileCardData& data : layer.AllTiles) place(data, up);
    for (const DownListData& stack : levelStep.DownList)
        for (const TileCardData& data : stack.AllTiles) place(data, down);

    const bool empty = all.size() == first;
    // Centring needs the extents of the whole stage, hence this second pass; the view hears of a
    // tile only once its Location is final. Stage 2 waits 1.2 board widths to the right, 1296 at
    // the default width of 1080.
    const float offset = nStep == 1 ? 0.f : 1.2f * layout.boardWidth;
    for (size_t i = first; i < all.size(); ++i) {
        BoardTile& t = *all[i];
        t.Location = {offset + t.Location.x - (minX + maxX) / 2, t.Location.y - (minY + maxY) / 2};
        if (level.view) level.view->TileCreated(t);
    }
    (nStep == 1 ? step1Scale : step2Scale) = empty ? 1.f : getScale(minX, maxX, minY, maxY);
}

BoardTile::Point BoardModel::InitTileCard(BoardTile& tile, const TileCardData& data) const {
    tile.tileCardData = data;
    tile.Type = data.Type;
    tile.Direction = data.Direction;
    tile.Layer = data.Layer;
    tile.X = data.X;
    tile.Y = data.Y;
    if (tile.Type == TileKind::goldenType) tile.goldenStep = TileKind::goldenStepMax;
    // Stack tiles fan out along their Direction: Layer 3 facing Right moves 30 to the right with
    // the default step of 10. Free tiles have Direction None and are not shifted by layer.
    const float d = layout.disCard * float(tile.Layer);
    BoardTile::Point shift;
    switch (tile.Direction) {
        case Direction::Up:
            shift = {0, d};
            break;
        case Direction::Down:
            shift = {0, -d};
            break;
        case Direction::Left:
            shift = {-d, 0};
            break;
        case Direction::Right:
            shift = {d, 0};
            break;
        case Direction::None:
            break;
    }
    // X and Y count half tiles, and Y grows downwards while Location.y grows upwards. With the
    // default sizes, X 2 and Y 3 without a shift give (130, -195).
    return {shift.x + (layout.tileWidth - 2) * float(tile.X) / 2,
            shift.y - layout.tileHeight * float(tile.Y) / 2};
}

float BoardModel::getScale(float minX, float maxX, float minY, float maxY) const {
    const float w = layout.tileWidth, h = layout.tileHeight;
    // The extents run between tile centres, so one tile size is added to each. For spans of 780 by
    // 910 at the default sizes, the width is max(924, 912) = 924 and the height 910 + 130 + 18 +
    // 370 = 1428.
    const float neededWidth = std::max(7 * w, (maxX - minX) + w);
    const float neededHeight = (maxY - minY) + h + 18 + 2.5f * (h + 18);
    // The side that is relatively longer than the area's sets the scale. In the example 1428/924
    // exceeds 1500/1080, so the height decides and gives 1500/1428, about 1.05; scales above 1 are
    // possible.
    if (neededHeight / neededWidth > layout.areaHeight / layout.areaWidth)
        return layout.areaHeight / neededHeight;
    return layout.areaWidth / neededWidth;
}

void BoardModel::LinkTilesRelation() {
    // Each pair comes up twice, once from either side, and pairs may be linked from an earlier
    // call. SetRelation stops at a list that already holds the tile, so neither case makes
    // duplicates.
    for (BoardTile* a : AllMatchTiles)
        for (BoardTile* b : AllMatchTiles)
            if (a != b && a->IsOverlaps(*b)) a->SetRelation(*b);
}

void BoardModel::UpdateCardsShown() {
    for (auto* list : {&UpTiles, &DownTiles})
        for (BoardTile* t : *list) level.SetCardShow(*t, !t->IsCovered(), false);
}

bool BoardModel::IsStep2() const {
    return AllMatchTiles2.empty() && UpTiles2.empty() && DownTiles2.empty();
}

void BoardModel::RemoveCard(BoardTile& target, bool playAnim) {
    // Direction alone picks the list, so it must match the list the tile stands in. Both lists
    // drop the tile before RemoveSelf runs.
    auto& list = target.Direction == Direction::None ? UpTiles : DownTiles;
    std::erase(list, &target);
    std::erase(AllMatchTiles, &target);
    level.RemoveSelf(target, playAnim);
}

// Moves the waiting stage into the current lists, behind any tiles still there. Emptying the
// waiting lists is what makes IsStep2 true afterwards. The result only says whether there is a
// view to animate; the join itself has happened either way.
bool BoardModel::joinStage2() {
    auto append = [](std::vector<BoardTile*>& to, std::vector<BoardTile*>& from) {
        to.insert(to.end(), from.begin(), from.end());
        from.clear();
    };
    append(AllMatchTiles, AllMatchTiles2);
    append(UpTiles, UpTiles2);
    append(DownTiles, DownTiles2);
    LinkTilesRelation();
    UpdateCardsShown();
    return level.view != nullptr;
}

void BoardModel::SwitchToStep2() {
    if (!joinStage2()) return;
    level.view->DoScale(2);
    level.view->StagePoint(true, true);
    level.view->SlideStage(false);
}

void BoardModel::AI_SwitchToStep2() {
    if (joinStage2()) level.view->SlideStage(true);
}

void BoardModel::goldenFlowAway() {
    // A tile this tap uncovers is still covered here, so it keeps its step.
    for (BoardTile* t : AllMatchTiles)
        if (t->Type == TileKind::goldenType && !t->IsCovered()) level.goldenFlagFlowAway(*t);
}

void BoardModel::setTouchTileTime() {
    engine::Log::info("<color=green>TileRegion-->setTouchTileTime</color> ");
    matchTileTouchTime = level.host.NowMs();
}

bool BoardModel::checkTouchUp() const {
    const double t = double(level.host.NowMs() - matchTileTouchTime) / 1000.0;
    engine::Log::info("<color=green>TileRegion-->checkTouchUp</color> " + std::to_string(t) + " " +
                      std::to_string(touchUpthreshold));
    // With the default threshold a release after 150 ms counts and one after 250 ms does not. A
    // release in the same millisecond as the press, or a clock that went back, gives false.
    return t > 0 && t < touchUpthreshold;
}

bool BoardModel::Shuffle(const std::function<int(int)>& randomBelow) {
    const int n = int(AllMatchTiles.size());
    if (n < 2) return false;
    // ExchangeData carries only UpList along with a place, so these lists would still name the
    // neighbours of the old place.
    for (BoardTile* t : AllMatchTiles) {
        t->DownList.clear();
        t->CopyUpList.clear();
    }
    for (int i = 0; i < n; ++i) {
        // The clamp keeps an out-of-range result from the callback inside the list.
        const int j = std::clamp(randomBelow(n), 0, n - 1);
        // The tiles trade places and then trade list entries, so index i keeps its place while
        // another tile moves into it.
        AllMatchTiles[i]->ExchangeData(*AllMatchTiles[j]);
        std::swap(AllMatchTiles[i], AllMatchTiles[j]);
    }
    for (BoardTile* t : AllMatchTiles) t->touchable = false;
    // The view reads each place's exchanged cover list for its shadow before it is emptied.
    if (level.view) level.view->Shuffled();
    for (BoardTile* t : AllMatchTiles) t->UpList.clear();
    return true;
}

// The exchange moved Directions between tiles, so the free and stack lists are dealt anew before
// linking. Until this has run, a tile's list and its Direction may disagree.
void BoardModel::AfterShuffle() {
    UpTiles.clear();
    DownTiles.clear();
    for (BoardTile* t : AllMatchTiles) (t->Direction == Direction::None ? UpTiles : DownTiles).push_back(t);
    LinkTilesRelation();
    UpdateCardsShown();
}

// The hint tool's look-ahead on the board.
void BoardModel::SetCopyUpList() {
    // The look-ahead uses up these copies, so each new one starts with this call.
    for (BoardTile* t : AllMatchTiles) t->CopyLists();
    HintUpTiles = UpTiles;
    HintDownTiles = DownTiles;
}

// Each call removes the tiles it returns from the hint list, so the next call gives those that
// they had covered.
std::vector<BoardTile*> BoardModel::GetShownTiles(bool bUp) {
    return BoardTile::PeelShown(bUp ? HintUpTiles : HintDownTiles);
}

}  // namespace Quorrel
