#include "board/model/TrayModel.h"

#include <algorithm>

#include "board/model/BoardHost.h"
#include "board/model/BoardView.h"
#include "board/model/LevelBoard.h"

namespace Quorrel {

namespace {

bool holds(const std::vector<BoardTile*>& list, const BoardTile* t) {
    return std::find(list.begin(), list.end(), t) != list.end();
}

}  // namespace

void TrayModel::Begin() {
    InitMagnetArea();
    comboTime = 0;
    comboIndex = 0;
}

void TrayModel::Clear() {
    auto destroyAll = [this](std::vector<BoardTile*>& list) {
        const auto doomed = list;
        list.clear();
        for (BoardTile* t : doomed) level.DestroyTile(*t);
    };
    matchedTileList.clear();
    destroyAll(MatchTileList);
    for (auto& column : MagnetTileList) destroyAll(column);
    MagnetTileList.clear();
    HintPool.clear();
    HintMagnetTile.clear();
    // Vanishes end here without their endings, so a level left mid-vanish is never settled.
    destroyAll(matchingTileList);
}

void TrayModel::InitMagnetArea() {
    MagnetTileList.assign(size_t(std::max(magnetAnchors, 0)), {});
    if (level.view) level.view->InitMagnetArea();
}

bool TrayModel::AddTileToContainer(BoardTile& tile) {
    if (holds(MatchTileList, &tile) || holds(matchedTileList, &tile) || holds(matchingTileList, &tile))
        return false;
    if (FreeCount() >= maxSlot) return false;
    insertByType(tile);
    CheckMatchTile(tile);
    MoveToBottom(tile, false);
    if (FreeCount() > 4 && level.host.IsGridGuideLevel()) level.host.SendMessage("LevelGridGuide");
    return true;
}

void TrayModel::insertByType(BoardTile& tile) {
    auto last = std::find_if(MatchTileList.rbegin(), MatchTileList.rend(),
                             [&](const BoardTile* t) { return t->Type == tile.Type; });
    MatchTileList.insert(last == MatchTileList.rend() ? MatchTileList.end() : last.base(), &tile);
}

void TrayModel::CheckMatchTile(BoardTile& tile) {
    if (holds(matchedTileList, &tile)) return;
    std::vector<BoardTile*> found;
    for (BoardTile* t : MatchTileList) {
        if (t == &tile || t->Type != tile.Type || holds(matchedTileList, t)) continue;
        found.push_back(t);
        if (found.size() == 2) {
            matchedTileList.insert(matchedTileList.end(), found.begin(), found.end());
            matchedTileList.push_back(&tile);
            return;
        }
    }
}

int TrayModel::SlotOf(const BoardTile& tile) const {
    auto it = std::find(MatchTileList.begin(), MatchTileList.end(), &tile);
    return std::min(int(it - MatchTileList.begin()), maxSlot - 1);
}

void TrayModel::MoveToBottom(BoardTile& tile, bool isHint) {
    tile.Moving = true;
    if (level.view) level.view->FlyToSlot(tile, SlotOf(tile), true, isHint);
    UpdateMoveCards(&tile, isHint);
}

void TrayModel::UpdateMoveCards(BoardTile* except, bool isHint) {
    for (BoardTile* t : MatchTileList) {
        if (t == except) continue;
        t->Moving = true;
        if (level.view) level.view->FlyToSlot(*t, SlotOf(*t), false, isHint);
    }
}

void TrayModel::DoMatchTile(BoardTile& tile, bool isHint) {
    const bool waiting = matchedTileList.size() >= 3;
    if (!waiting && int(MatchTileList.size()) < maxSlot) return;
    if (!waiting) {
        if (isHint) return;
        level.host.SetCanClick(false);
        if (!CheckMatchTileListMoving()) FailOutOfSpace();
        return;
    }
    auto at = std::find(matchedTileList.begin(), matchedTileList.end(), &tile);
    if (at == matchedTileList.end()) return;
    const size_t k = size_t(at - matchedTileList.begin()) / 3 * 3;
    const std::vector<BoardTile*> triple(matchedTileList.begin() + long(k),
                                         matchedTileList.begin() + long(k) + 3);
    if (std::none_of(triple.begin(), triple.end(), [](const BoardTile* t) { return t->Moving; })) {
        for (int i = 2; i >= 0; --i) {
            BoardTile* t = triple[size_t(i)];
            std::erase(MatchTileList, t);
            std::erase(matchedTileList, t);
            matchingTileList.push_back(t);
            if (level.view) level.view->Vanish(*t);
        }
        playComboSound();
        UpdateMoveCards(&tile, false);
    }
    if (level.board.IsClearAllTiles() && IsClearAllTiles() && level.board.IsStep2())
        level.host.SetCanClick(false);
}

void TrayModel::playComboSound() {
    if (!level.host.IsComboSound()) {
        level.host.PlaySound("matchfinish");
        return;
    }
    const int64_t now = level.host.NowMs();
    if (now > comboTime + ComboSoundInterval)
        comboIndex = 0;
    else
        ++comboIndex;
    comboTime = now;
    level.host.PlaySound("combo_" + std::to_string(std::clamp(comboIndex + 1, 1, 7)));
}

void TrayModel::DoAfterMatched(BoardTile& item) {
    std::erase(matchingTileList, &item);
    if (matchingTileList.empty()) CheckStepFinish();
}

bool TrayModel::CheckMatchTileListMoving() const {
    return std::any_of(MatchTileList.begin(), MatchTileList.end(),
                       [](const BoardTile* t) { return t->Moving; });
}

bool TrayModel::IsClearAllTiles() const {
    return std::all_of(MagnetTileList.begin(), MagnetTileList.end(), [](const auto& c) { return c.empty(); });
}

bool TrayModel::checkTileClear() const {
    return level.board.IsClearAllTiles() && IsClearAllTiles();
}

void TrayModel::CheckStepFinish() {
    if (!checkTileClear() || CheckMatchTileListMoving()) return;
    stageEnd(false);
}

void TrayModel::stageEnd(bool instant) {
    // Only a level being played is settled: a board cleared or left mid-vanish is not won.
    if (!level.IsRunning()) return;
    if (level.board.IsStep2())
        level.host.Finish(instant ? 0.f : 0.5f);
    else if (instant)
        level.board.AI_SwitchToStep2();
    else
        level.board.SwitchToStep2();
}

void TrayModel::FailOutOfSpace() {
    if (level.view)
        level.view->FailOutOfSpace();
    else
        level.host.OpenOutOfSpace();
}

void TrayModel::RemoveCard(BoardTile& target, bool playAnim) {
    level.RemoveSelf(target, playAnim);
    for (auto& column : MagnetTileList)
        if (holds(column, &target)) {
            std::erase(column, &target);
            return;
        }
}

void TrayModel::AI_MoveCards() {
    for (BoardTile* t : MatchTileList) t->Moving = false;
    if (level.view) level.view->SnapToSlots();
}

void TrayModel::AI_DoMatchTile(BoardTile& /*tile*/) {
    const bool waiting = matchedTileList.size() >= 3;
    if (!waiting && int(MatchTileList.size()) < maxSlot) return;
    if (!waiting) {
        level.host.OpenOutOfSpace();
        return;
    }
    const std::vector<BoardTile*> oldest(matchedTileList.begin(), matchedTileList.begin() + 3);
    for (int i = 2; i >= 0; --i) {
        BoardTile* t = oldest[size_t(i)];
        std::erase(MatchTileList, t);
        std::erase(matchedTileList, t);
        level.DestroyTile(*t);
    }
    if (checkTileClear())
        stageEnd(true);
    else
        AI_MoveCards();
}

}  // namespace Quorrel
