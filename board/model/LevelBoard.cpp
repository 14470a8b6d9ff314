/*
 * Carries a pick through the level's model: the tray accepts the tile, the step is counted, the
 * tile rules and golden steps run, and the tile leaves its old place. With a view, the rest waits
 * for its callbacks: Landed hands the tile to the tray's matching and Vanished frees it. The AI_
 * methods run moving and matching at once instead. This object owns the tiles through store while
 * other lists hold plain pointers, so a tile must leave those before DestroyTile.
 */
#include "board/model/LevelBoard.h"

#include <algorithm>

#include "board/model/BoardHost.h"
#include "board/model/BoardView.h"
#include "board/model/DownTileRule.h"
#include "board/model/TileKind.h"
#include "board/model/UpTileRule.h"
#include "engine/core/Log.h"
#include "foundation/core/ListExtension.h"
#include "foundation/core/Util.h"

namespace Quorrel {

LevelBoard::LevelBoard(BoardHost& host, BoardView* view)
    : host(host), view(view), RunTileRules(host.RunsTileRules()) {}

LevelBoard::~LevelBoard() = default;

void LevelBoard::Begin(MatchLevelData data) {
    matchLevelData = std::move(data);
    board.Begin();
    tray.Begin();
    // Started last, so it receives a board and tray that have already begun.
    levelStat.Begin(*this);
}

void LevelBoard::Clear() {
    matchLevelData.reset();
    board.Clear();
    tray.Clear();
}

bool LevelBoard::IsRunning() const {
    return matchLevelData.has_value() && host.IsGaming();
}

bool LevelBoard::OnSelectCard(BoardTile& tile) {
    const bool accepted = tray.AddTileToContainer(tile);
    engine::Log::info("<color=green>MatchTile-->OnSelectCard</color> " + std::to_string(tile.Type) + " " +
                      Vastrel::Util::BoolText(accepted));
    // A refused pick stops here, leaving steps, rules and golden tiles untouched.
    if (!accepted) return false;
    RecordStep();
    onSelectTile(tile, true);
    tile.OnTileRegion = false;
    return true;
}

// The rules come first because they need the tile still on the board with its cover lists. The
// tile's golden state is used before goldenFlowAway runs, so its own pick does not cost it a step.
// Hints pass false, which skips both the rules and the golden flow.
void LevelBoard::onSelectTile(BoardTile& tile, bool goldenFlowAway) {
    if (goldenFlowAway && RunTileRules) {
        if (Vastrel::ListExtension::Contains(board.UpTiles, &tile))
            UpTileRule(*this).Execute(tile);
        else if (Vastrel::ListExtension::Contains(board.DownTiles, &tile))
            DownTileRule().Execute(*this, tile, levelStat.DownFinishRate(*this));
    }
    flyGoldenTile(tile);
    if (goldenFlowAway) board.goldenFlowAway();
    flyCollectTile(tile);
    if (tile.OnTileRegion)
        board.RemoveCard(tile, true);
    else
        tray.RemoveCard(tile, true);
    if (host.IsGuidingFreshman()) host.SendMessage("TouchToy");
}

bool LevelBoard::AI_OnSelectCard(BoardTile& tile) {
    const bool accepted = tray.AddTileToContainer(tile);
    if (accepted) {
        RecordStep();
        AI_onSelectTile(tile);
        tile.OnTileRegion = false;
    }
    // Run at once in place of the view's landing callback, and also after a refused pick.
    tray.AI_MoveCards();
    tray.AI_DoMatchTile(tile);
    return accepted;
}

void LevelBoard::AI_onSelectTile(BoardTile& tile) {
    // Only the stack rule is applied on this path; free tiles are taken without UpTileRule.
    if (RunTileRules && Vastrel::ListExtension::Contains(board.DownTiles, &tile))
        DownTileRule().Execute(*this, tile, levelStat.DownFinishRate(*this));
    AI_flyGoldenTile(tile);
    board.goldenFlowAway();
    if (tile.OnTileRegion)
        board.RemoveCard(tile, false);
    else
        tray.RemoveCard(tile, false);
}

void LevelBoard::RecordStep() {
    levelStat.RecordStep(*this);
    host.RecordStep();
}

void LevelBoard::Landed(int tileId, bool isHint) {
    BoardTile* tile = Find(tileId);
    // A flight can end after its tile was destroyed or left the tray, so the id is looked up again
    // and a stale ending is ignored.
    if (!tile || !Vastrel::ListExtension::Contains(tray.MatchTileList, tile)) return;
    // Cleared before matching, so DoMatchTile sees the tile as landed.
    tile->Moving = false;
    tray.DoMatchTile(*tile, isHint);
}

void LevelBoard::Vanished(int tileId) {
    BoardTile* tile = Find(tileId);
    if (!tile || !Vastrel::ListExtension::Contains(tray.matchingTileList, tile)) return;
    // DestroyTile clears cover lists but not the tray's lists, so the pointer has to go first.
    std::erase(tray.matchingTileList, tile);
    DestroyTile(*tile);
    // The step is finished by the last tile to vanish: with three matching tiles, the first two
    // calls leave 2 and 1, and the third leaves none.
    if (tray.matchingTileList.empty()) tray.CheckStepFinish();
}

void LevelBoard::StageSlid() {
    if (IsRunning()) host.SendMessage("LevelStep2Guide");
}

void LevelBoard::AfterShuffle() {
    // The shuffle's wait can outlast the level; after Clear there is nothing to finish.
    if (matchLevelData) board.AfterShuffle();
}

void LevelBoard::SetCardShow(BoardTile& tile, bool bShow, bool playanim) {
    // Set with or without a view, so tool runs see the same touchable state.
    tile.touchable = bShow;
    if (view) view->TileShown(tile, bShow, playanim);
}

void LevelBoard::RemoveSelf(BoardTile& tile, bool playAnim) {
    for (BoardTile* below : tile.DownList) {
        // The link goes before the cover test, so a tile under two others stays covered when the
        // first leaves and is shown when the second does. The removed tile's own lists are left as
        // they were.
        below->RemoveFromUp(&tile);
        SetCardShow(*below, !below->IsCovered(), playAnim);
    }
    for (BoardTile* above : tile.UpList) above->RemoveFromDown(&tile);
}

void LevelBoard::flyGoldenTile(BoardTile& tile) {
    if (!tile.isGoldenActive()) return;
    host.GoldenScore();
    clearGolden(tile);
    if (view)
        view->FlyGolden(tile);
    else
        host.GoldenCollected();
}

void LevelBoard::AI_flyGoldenTile(BoardTile& tile) {
    if (!tile.isGoldenActive()) return;
    host.CollectScore();
    clearGolden(tile);
    host.GoldenCollected();
}

void LevelBoard::flyCollectTile(BoardTile& tile) {
    if (!tile.isCollectType()) return;
    const int n = host.CollectScore();
    // Kept at 1 or more, since it is the divisor below: a score of 6 with a multiplier of 2 shows
    // 3, and a multiplier of 0 leaves the score as it is.
    const int multi = std::max(host.ActivityScoreMulti(), 1);
    if (view)
        view->FlyCollect(tile, n / multi);
    else
        host.GoldenCollected();
}

void LevelBoard::goldenFlagFlowAway(BoardTile& tile) {
    if (tile.Type != TileKind::goldenType) return;
    // Stops at zero; the view is told even when the step did not change.
    if (tile.goldenStep > 0) --tile.goldenStep;
    if (view) view->GoldenStepChanged(tile, true);
}

void LevelBoard::clearGolden(BoardTile& tile) {
    if (tile.Type != TileKind::goldenType) return;
    tile.goldenStep = 0;
    if (view) view->GoldenStepChanged(tile, false);
}

BoardTile& LevelBoard::CreateTile() {
    store.push_back(std::make_unique<BoardTile>());
    store.back()->id = nextId++;
    // The store holds pointers, so this reference stays valid as more tiles are added, until
    // DestroyTile frees the tile.
    return *store.back();
}

void LevelBoard::DestroyTile(BoardTile& tile) {
    // The view is told while the tile still exists, since it receives a reference to it.
    if (view) view->TileDestroyed(tile);
    // No list of a live tile may keep pointing at a freed one.
    for (auto& t : store) {
        t->RemoveFromUp(&tile);
        t->RemoveFromDown(&tile);
        std::erase(t->CopyUpList, &tile);
        std::erase(t->CopyDownList, &tile);
    }
    // Frees the tile; the caller's reference is dangling from here on.
    std::erase_if(store, [&](const std::unique_ptr<BoardTile>& p) { return p.get() == &tile; });
}

BoardTile* LevelBoard::Find(int tileId) const {
    for (auto& t : store)
        if (t->id == tileId) return t.get();
    return nullptr;
}

void LevelBoard::Hint(BoardTile& tile) {
    // A hinted tile may still lie under others, so it is uncovered by hand and without the
    // animation.
    SetCardShow(tile, true, false);
    if (!tray.HintTileToContainer(tile)) return;
    hintRefreshDirectionPos(tile);
    onSelectTile(tile, false);
    tile.OnTileRegion = false;
}

void LevelBoard::hintRefreshDirectionPos(BoardTile& tile) {
    if (!Vastrel::ListExtension::Contains(board.DownTiles, &tile)) return;
    const float d = board.layout.disCard;
    for (BoardTile* up : tile.UpList) {
        switch (up->Direction) {
            case Direction::Up:
                up->Location.y -= d;
                break;
            case Direction::Down:
                up->Location.y += d;
                break;
            case Direction::Left:
                up->Location.x += d;
                break;
            case Direction::Right:
                up->Location.x -= d;
                break;
            case Direction::None:
                // Free tiles have no fan to close up; continue moves on to the next tile, so no
                // TileMoved is sent for them.
                continue;
        }
        if (view) view->TileMoved(*up);
    }
}

void LevelBoard::MagnetLanded(int tileId) {
    // A tile destroyed during its flight is no longer found, and its landing is dropped.
    if (BoardTile* tile = Find(tileId)) tray.MagnetLanded(*tile);
}

}  // namespace Quorrel
