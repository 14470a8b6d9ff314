/*
 * Carries a tile through the tray: a pick is inserted beside its own type, marked if it completes
 * a triple, and sent flying to its slot. With a view, each landing enters DoMatchTile, which moves
 * a fully landed triple from MatchTileList and matchedTileList to matchingTileList; when the last
 * vanish ends, the stage is checked. Without a view nothing lands, so AI_MoveCards and
 * AI_DoMatchTile settle the same lists at once. The take-out piles and the hint search feed on
 * these lists too. A marked triple is in both MatchTileList and matchedTileList, so both must
 * change together.
 */
#include "board/model/TrayModel.h"

#include <algorithm>
#include <map>
#include <string>

#include "board/model/BoardHost.h"
#include "board/model/BoardView.h"
#include "board/model/LevelBoard.h"
#include "board/model/TileKind.h"
#include "engine/core/Log.h"
#include "foundation/core/ListExtension.h"

namespace Quorrel {

void TrayModel::Begin() {
    InitMagnetArea();
    comboTime = 0;
    comboIndex = 0;
}

// The tiles in matchedTileList are also in MatchTileList, so that list is only emptied; destroying
// from both would destroy a tile twice. Each list is copied and emptied before its tiles go, so it
// holds no pointer to a destroyed tile.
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
    // A negative anchor count would become a huge size_t, hence the floor of 0.
    MagnetTileList.assign(size_t(std::max(magnetAnchors, 0)), {});
    if (level.view) level.view->InitMagnetArea();
}

bool TrayModel::AddTileToContainer(BoardTile& tile) {
    if (Vastrel::ListExtension::Contains(MatchTileList, &tile) ||
        Vastrel::ListExtension::Contains(matchedTileList, &tile) ||
        Vastrel::ListExtension::Contains(matchingTileList, &tile))
        return false;
    // Only tiles outside complete triples use up room: nine tray tiles with one marked triple
    // count as six, so another pick is accepted.
    if (FreeCount() >= maxSlot) return false;
    // The order matters: the match check looks for partners in the tray, and the flight takes its
    // slot from the position the insertion gave.
    insertByType(tile);
    CheckMatchTile(tile);
    MoveToBottom(tile, false);
    if (FreeCount() > 4 && level.host.IsGridGuideLevel()) level.host.SendMessage("LevelGridGuide");
    return true;
}

void TrayModel::insertByType(BoardTile& tile) {
    // The reverse search finds the last tile of the type, and base() of that iterator is the place
    // just after it: with types 1 1 2 in the tray, a new 1 goes to index 2, before the 2. This
    // keeps each type in one run, which Hint relies on.
    auto last = std::find_if(MatchTileList.rbegin(), MatchTileList.rend(),
                             [&](const BoardTile* t) { return t->Type == tile.Type; });
    MatchTileList.insert(last == MatchTileList.rend() ? MatchTileList.end() : last.base(), &tile);
}

// Takes the first two unmarked tray tiles of the same type and appends them with the new tile as
// three consecutive entries. DoMatchTile and AI_DoMatchTile find a triple by that grouping. Marked
// tiles are passed over, so a fourth tile of a type starts a new group while the first triple is
// still waiting.
void TrayModel::CheckMatchTile(BoardTile& tile) {
    if (Vastrel::ListExtension::Contains(matchedTileList, &tile)) return;
    std::vector<BoardTile*> found;
    for (BoardTile* t : MatchTileList) {
        if (t == &tile || t->Type != tile.Type || Vastrel::ListExtension::Contains(matchedTileList, t))
            continue;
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
    // Marked triples and hinted tiles can make the list longer than maxSlot; the surplus tiles
    // share the last slot until the tray closes up.
    return std::min(int(it - MatchTileList.begin()), maxSlot - 1);
}

void TrayModel::MoveToBottom(BoardTile& tile, bool isHint) {
    tile.Moving = true;
    if (level.view) level.view->FlyToSlot(tile, SlotOf(tile), true, isHint);
    UpdateMoveCards(&tile, isHint);
}

// Every tray tile but `except` is marked as moving, even one whose slot stays the same. With no
// view there is no landing to end that, so callers on that path follow up with AI_MoveCards.
void TrayModel::UpdateMoveCards(BoardTile* except, bool isHint) {
    for (BoardTile* t : MatchTileList) {
        if (t == except) continue;
        t->Moving = true;
        if (level.view) level.view->FlyToSlot(*t, SlotOf(*t), false, isHint);
    }
}

// With no triple waiting, a landing matters only when the tray is full: clicks are blocked, and
// the last tile to land reports the failure, since earlier ones still see others moving. With a
// triple waiting, a full tray is no failure, because the vanish will free slots.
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
    // Rounds the position down to the start of its triple: index 4 gives 3, so entries 3 to 5
    // belong together.
    const size_t k = size_t(at - matchedTileList.begin()) / 3 * 3;
    const std::vector<BoardTile*> triple(matchedTileList.begin() + long(k),
                                         matchedTileList.begin() + long(k) + 3);
    // Each of the three landings comes through here, and only the last finds none of them moving.
    // The copy in `triple` is needed because the erasures below shift matchedTileList.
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
    // No pick is left once the board and the take-out columns are empty in stage 2, so clicks stop
    // here, even if the last triple is still in flight.
    if (level.board.IsClearAllTiles() && IsClearAllTiles() && level.board.IsStep2())
        level.host.SetCanClick(false);
}

void TrayModel::playComboSound() {
    if (!level.host.IsComboSound()) {
        level.host.PlaySound("matchfinish");
        return;
    }
    const int64_t now = level.host.NowMs();
    // The window runs from the previous vanish: after one at 10000, a triple at 14000 still
    // continues the combo and one at 14001 starts again at combo_1. From the seventh in a row on,
    // the sound stays combo_7.
    if (now > comboTime + ComboSoundInterval)
        comboIndex = 0;
    else
        ++comboIndex;
    comboTime = now;
    level.host.PlaySound("combo_" + std::to_string(std::clamp(comboIndex + 1, 1, 7)));
}

// Only the last tile to finish vanishing asks for the stage check, so a triple leads to one check
// and not three.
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
    // `instant` is the path without animations: it picks AI_SwitchToStep2 over SwitchToStep2 and
    // passes Finish a 0 instead of 0.5.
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

// A tile that lies in no take-out column is only unlinked from its neighbours; the search below
// then finds nothing to erase.
void TrayModel::RemoveCard(BoardTile& target, bool playAnim) {
    level.RemoveSelf(target, playAnim);
    for (auto& column : MagnetTileList)
        if (Vastrel::ListExtension::Contains(column, &target)) {
            std::erase(column, &target);
            return;
        }
}

void TrayModel::AI_MoveCards() {
    for (BoardTile* t : MatchTileList) t->Moving = false;
    if (level.view) level.view->SnapToSlots();
}

// Settles one triple per call, the oldest, whichever tile is passed in, and does not look at
// Moving. The tiles are destroyed directly and never enter matchingTileList, so no vanish ending
// follows and the stage check is made here.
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
        // Both lists must let go of the tile before DestroyTile, or they would keep a pointer to
        // it.
        std::erase(MatchTileList, t);
        std::erase(matchedTileList, t);
        level.DestroyTile(*t);
    }
    if (checkTileClear())
        stageEnd(true);
    else
        AI_MoveCards();
}

// The take-out tool: tray tiles parked in piles above the tray, only each pile's top in reach.

bool TrayModel::CanMagnet() const {
    return FreeCount() > 0 && !MagnetTileList.empty();
}

bool TrayModel::Magnet() {
    if (!CanMagnet()) return false;
    // Gathers the tiles first, because moving them erases from MatchTileList, the list this loop
    // walks. Marked tiles are left alone, since taking one away would break up its triple.
    std::vector<BoardTile*> out;
    for (BoardTile* t : MatchTileList) {
        if (out.size() == 3) break;
        if (std::find(matchedTileList.begin(), matchedTileList.end(), t) == matchedTileList.end())
            out.push_back(t);
    }
    for (BoardTile* t : out) {
        std::erase(MatchTileList, t);
        MoveToMagnetArea(*t);
    }
    // Nothing is excepted here: all remaining tiles close the gaps.
    UpdateMoveCards(nullptr, false);
    if (!level.view) AI_MoveCards();
    return true;
}

void TrayModel::MoveToMagnetArea(BoardTile& tile) {
    size_t column = 0;
    // The strict comparison keeps the leftmost column on a tie: heights 1, 0, 0 choose column 1,
    // and three tiles sent to empty columns spread over 0, 1 and 2.
    for (size_t i = 1; i < MagnetTileList.size(); ++i)
        if (MagnetTileList[i].size() < MagnetTileList[column].size()) column = i;
    auto& pile = MagnetTileList[column];
    const int n = int(pile.size());
    pile.push_back(&tile);
    tile.Moving = true;
    tile.Direction = Direction::Up;
    tile.Layer = n;
    tile.X = int(column);
    tile.Y = 0;
    // Whatever it lay under or on before is no longer linked to it, so it links in its pile only.
    tile.UpList.clear();
    tile.DownList.clear();
    for (BoardTile* other : pile)
        if (other != &tile) tile.SetRelation(*other);
    if (level.view)
        level.view->FlyToMagnet(tile, int(column), n);
    else
        MagnetLanded(tile);
}

// The tiles below are re-shown only now, so they do not change their look while the new top is
// still in flight. A tile that is in no pile any more is ignored.
void TrayModel::MagnetLanded(BoardTile& tile) {
    for (auto& pile : MagnetTileList) {
        if (std::find(pile.begin(), pile.end(), &tile) == pile.end()) continue;
        tile.Moving = false;
        for (BoardTile* other : pile)
            if (other != &tile) level.SetCardShow(*other, !other->IsCovered(), false);
        return;
    }
}

// The hint tool: completes a triple by flying the missing tiles into the tray, found by peeling
// copies of the cover lists so the real board is never touched by the search.

void TrayModel::SetCopyUpList() {
    // Peeling uses up this list, so it has to be refilled before each new search.
    HintMagnetTile.clear();
    for (auto& pile : MagnetTileList)
        for (BoardTile* t : pile) {
            t->CopyLists();
            HintMagnetTile.push_back(t);
        }
}

std::vector<BoardTile*> TrayModel::GetShownTiles() {
    return BoardTile::PeelShown(HintMagnetTile);
}

size_t TrayModel::peelPass() {
    // The three sources are peeled in the order written, and HintPool keeps that order; HintTiles
    // takes the earliest matches, so tiles nearer the surface go first. A result of 0 means there
    // is nothing left to peel.
    const size_t before = HintPool.size();
    for (auto&& found : {level.board.GetShownTiles(true), level.board.GetShownTiles(false), GetShownTiles()})
        HintPool.insert(HintPool.end(), found.begin(), found.end());
    return HintPool.size() - before;
}

bool TrayModel::Hint() {
    std::vector<BoardTile*> open;
    for (BoardTile* t : MatchTileList)
        if (!Vastrel::ListExtension::Contains(matchedTileList, t)) open.push_back(t);
    HintPool.clear();
    SetCopyUpList();
    level.board.SetCopyUpList();
    int type = -1, have = 0;
    if (!open.empty()) {
        // Equal types stand side by side in the tray, so the length of a run is the size of its
        // group. Unmarked types 5 8 8 3 give type 8 with two held, leaving one to find; on a tie
        // the earlier group stays chosen.
        for (size_t i = 0; i < open.size();) {
            size_t j = i;
            while (j < open.size() && open[j]->Type == open[i]->Type) ++j;
            if (type < 0 || int(j - i) > have) {
                type = open[i]->Type;
                have = int(j - i);
            }
            i = j;
        }
    } else {
        type = GetHintType();
        if (type < 0) return false;
    }
    return HintTiles(type, have) > 0;
}

// Here -1 means "peel once more" and -2 means "nothing left to peel". Peeling takes tiles from a
// finite set, so the loop ends. If the counts are still tied by then, the first tile of the pool
// decides.
int TrayModel::GetHintType() {
    int type = -1;
    do type = GetLayerType();
    while (type == -1);
    if (type != -2) return type;
    return HintPool.empty() ? -1 : HintPool.front()->Type;
}

int TrayModel::GetLayerType() {
    const size_t added = peelPass();
    if (const int type = GetMaxFromPool(); type >= 0) return type;
    return added > 0 ? -1 : -2;
}

// A shared first place returns -1: counts of 2, 2 and 1 are undecided until a deeper pass breaks
// the tie. Types without a picture are not counted, so with cardTypeCount 10 a type 12 is skipped,
// while the golden and collect types still count.
int TrayModel::GetMaxFromPool() const {
    std::map<int, int> counts;
    for (const BoardTile* t : HintPool) {
        const bool ordinary = t->Type >= 0 && (cardTypeCount < 0 || t->Type < cardTypeCount);
        if (ordinary || t->Type == TileKind::goldenType || t->Type == TileKind::collectType)
            ++counts[t->Type];
    }
    int best = -1, most = 0;
    bool tie = false;
    for (const auto& [type, n] : counts) {
        if (n > most) {
            best = type;
            most = n;
            tie = false;
        } else if (n == most) {
            tie = true;
        }
    }
    return tie ? -1 : best;
}

int TrayModel::HintTiles(int nType, int nTiles) {
    const int need = 3 - nTiles;
    auto found = [&] {
        return int(std::count_if(HintPool.begin(), HintPool.end(),
                                 [&](const BoardTile* t) { return t->Type == nType; }));
    };
    // Content whose type counts are not multiples of three runs out; the hint then flies what it found.
    while (found() < need)
        if (peelPass() == 0) break;
    std::vector<BoardTile*> hinted;
    // Walks a copy, so the loop does not depend on HintPool staying unchanged while level.Hint
    // runs.
    for (BoardTile* t : std::vector<BoardTile*>(HintPool)) {
        if (int(hinted.size()) == need) break;
        if (t->Type != nType) continue;
        level.Hint(*t);
        hinted.push_back(t);
    }
    // Steps are booked after all hinted tiles are in, so each one counts the tray with the whole
    // hint inside.
    for (size_t i = 0; i < hinted.size(); ++i) level.RecordStep();
    // No landing will come without a view, so completed triples are settled here. The loop also
    // stops when settling one has ended with the level being cleared.
    if (!level.view && !hinted.empty()) {
        AI_MoveCards();
        while (matchedTileList.size() >= 3 && level.matchLevelData) AI_DoMatchTile(*matchedTileList.front());
    }
    return int(hinted.size());
}

bool TrayModel::HintTileToContainer(BoardTile& tile) {
    if (Vastrel::ListExtension::Contains(MatchTileList, &tile)) return false;
    insertByType(tile);
    CheckMatchTile(tile);
    MoveToBottom(tile, true);
    return true;
}

// The tutorial's target: a reachable tile of the type the tray holds most of.

BoardTile* TrayModel::getGuideTile() {
    const std::string prefix = "<color=green>BottomRegion-->getGuideTile tile</color> ";
    int target = -1, best = 0;
    std::vector<int> seen;
    // Counts each type once, at its first tile; marked triples count too.
    for (const BoardTile* t : MatchTileList) {
        engine::Log::info(prefix + std::to_string(t->Type));
        if (std::find(seen.begin(), seen.end(), t->Type) != seen.end()) continue;
        seen.push_back(t->Type);
        const int n = int(std::count_if(MatchTileList.begin(), MatchTileList.end(),
                                        [&](const BoardTile* o) { return o->Type == t->Type; }));
        engine::Log::info(prefix + std::to_string(best) + " " + std::to_string(n));
        // On a tie the later type wins.
        if (n >= best) {
            best = n;
            target = t->Type;
        }
    }
    engine::Log::info("<color=green>BottomRegion-->getGuideTile</color> " + std::to_string(target));

    SetCopyUpList();
    level.board.SetCopyUpList();
    // An empty tray has no target type, so every reachable tile qualifies.
    const bool any = MatchTileList.empty();
    auto ofTarget = [&](std::vector<BoardTile*> tiles) {
        if (!any) std::erase_if(tiles, [&](const BoardTile* t) { return t->Type != target; });
        return tiles;
    };
    // Only the uncovered tiles of each source are looked at, with no deeper pass: free tiles
    // first, then stack tiles, then take-out tops, each only if the one before had no match.
    std::vector<BoardTile*> candidates = ofTarget(level.board.GetShownTiles(true));
    if (candidates.empty()) candidates = ofTarget(level.board.GetShownTiles(false));
    if (candidates.empty()) candidates = ofTarget(GetShownTiles());

    BoardTile* chosen = nullptr;
    // Picks the smallest X and, among equals, the largest Y: of (2,5), (1,3) and (1,4) it chooses
    // (1,4). With no candidates the result stays null.
    for (BoardTile* t : candidates)
        if (!chosen || t->X < chosen->X || (t->X == chosen->X && t->Y > chosen->Y)) chosen = t;
    return chosen;
}

}  // namespace Quorrel
