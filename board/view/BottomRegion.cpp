/*
 * Moves tiles into the tray's slots and onto its take-out anchors, and passes tool requests on to
 * the running level's tray. The anchors are collected once in awake, and the movement methods work
 * from those lists. Each movement stops the tile's earlier one first, so two tweens do not pull at
 * the same tile.
 */
#include "board/view/BottomRegion.h"

#include <algorithm>

#include "board/model/LevelBoard.h"
#include "board/view/MatchTile.h"
#include "board/view/MonoUtils.h"
#include "board/view/TileRegion.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"

namespace Quorrel {

ENGINE_COMPONENT(BottomRegion);

namespace {

// A missing list is logged and comes back empty, which the movement methods check for.
std::vector<engine::Node*> anchorsUnder(engine::Node* root, const char* name) {
    std::vector<engine::Node*> out;
    engine::Node* list = root->findDeep(name);
    if (!list) {
        engine::Log::error(std::string("BottomRegion: the tray template lacks ") + name);
        return out;
    }
    for (const auto& child : list->children()) out.push_back(child.get());
    return out;
}

}  // namespace

void BottomRegion::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Component::configure(properties, context);
    speedK = properties.value("speedK", speedK);
}

void BottomRegion::awake() {
    instance = this;
    CardList = anchorsUnder(node(), "CardList");
    MagnetCardList = anchorsUnder(node(), "MagnetCardList");
    if (CardList.size() != 7) engine::Log::error("BottomRegion: the tray needs seven slots");
    if (MagnetCardList.size() < 3) engine::Log::error("BottomRegion: the tray needs three take-out anchors");
}

void BottomRegion::onDestroy() {
    // Cleared only if it still points here, so a tray that awoke later stays registered when this
    // one goes.
    if (instance == this) instance = nullptr;
}

// Out-of-range indices are clamped to the nearest end: with seven slots, 9 gives slot 6 and -2
// gives slot 0.
engine::Node* BottomRegion::Slot(int i) const {
    if (CardList.empty()) return nullptr;
    return CardList[size_t(std::clamp(i, 0, int(CardList.size()) - 1))];
}

// The tile becomes a child of the slot only on landing. Without a slot it simply stops where it
// is, and `landed` is not called.
void BottomRegion::MoveToSlot(MatchTile& tile, int slot, bool fromBoard, std::function<void()> landed) {
    engine::Node* target = Slot(slot);
    engine::Node* n = tile.node();
    tile.StopMoving();
    if (!target) return;
    if (fromBoard && MonoUtils::instance)
        if (engine::Node* area = MonoUtils::instance->moveArea()) n->setParent(area, true);
    // Read after the possible move to another parent, because the tween runs in the parent's local
    // coordinates and the target must be converted into the same space.
    engine::Node* parent = n->parent();
    const engine::Vec2 to = parent ? parent->worldToLocal().apply(target->position()) : target->position();
    // Dividing the distance by speedK keeps the speed constant: at a speedK of 1000, 500 units
    // take half a second.
    const double seconds = engine::Vec2::distance(n->localPosition(), to) / speedK;
    tile.MovingTween = engine::Tweens::moveLocal(n, to, seconds);
    if (fromBoard) tile.MovingTween.setEase(engine::Ease::Linear);
    // The slot may be destroyed while the tile is in flight, so it is looked up again on landing
    // instead of being held as a plain pointer.
    engine::Ref<engine::Node> slotRef(target);
    tile.MovingTween.onComplete([n, slotRef, landed = std::move(landed)] {
        if (engine::Node* s = slotRef.tryGet()) n->setParent(s, true);
        if (landed) landed();
    });
}

// Places the tile at once, with no tween and no callback.
void BottomRegion::SnapToSlot(MatchTile& tile, int slot) {
    tile.StopMoving();
    if (engine::Node* target = Slot(slot)) {
        tile.node()->setParent(target, true);
        tile.node()->setPosition(target->position());
    }
}

void BottomRegion::InitMagnetArea() {
    // Only the first three anchors start active; MoveToMagnet activates a further one when a tile
    // is sent there.
    for (size_t i = 0; i < MagnetCardList.size(); ++i) MagnetCardList[i]->setActive(i < 3);
}

void BottomRegion::MoveToMagnet(MatchTile& tile, int column, int n, std::function<void()> landed) {
    if (column < 0 || column >= int(MagnetCardList.size())) return;
    engine::Node* anchor = MagnetCardList[size_t(column)];
    engine::Node* t = tile.node();
    tile.StopMoving();
    anchor->setActive(true);
    t->setParent(anchor, true);
    // The newest tile is drawn over the pile it lands on.
    t->setAsLastSibling();
    // Local to the anchor, which is why the tile is reparented first. Each step of `n` raises the
    // resting place by 10 units, so 2 gives a height of 20.
    const engine::Vec2 to{0, 10.f * float(n)};
    const double seconds = engine::Vec2::distance(t->localPosition(), to) / speedK;
    tile.MovingTween = engine::Tweens::moveLocal(t, to, seconds);
    tile.MovingTween.onComplete([landed = std::move(landed)] {
        if (landed) landed();
    });
}

namespace {

// Null unless a region exists, holds a level and that level has its data; the callers below turn
// null into false or no tile.
LevelBoard* runningLevel() {
    TileRegion* region = TileRegion::instance;
    LevelBoard* level = region ? region->level() : nullptr;
    return level && level->matchLevelData ? level : nullptr;
}

}  // namespace

bool BottomRegion::CanMagnet() const {
    const LevelBoard* level = runningLevel();
    return level && level->tray.CanMagnet();
}

bool BottomRegion::Magnet() {
    LevelBoard* level = runningLevel();
    return level && level->tray.Magnet();
}

bool BottomRegion::Hint() {
    LevelBoard* level = runningLevel();
    return level && level->tray.Hint();
}

MatchTile* BottomRegion::getGuideTile() {
    LevelBoard* level = runningLevel();
    BoardTile* tile = level ? level->tray.getGuideTile() : nullptr;
    // A tile can only come from a running level, which needs a region, so the instance is not null
    // here.
    return tile ? TileRegion::instance->TileOf(*tile) : nullptr;
}

}  // namespace Quorrel
