/*
 * Draws one model tile and turns presses on it into picks. The tile's state is looked up by id
 * through the owning region on each use, so a view whose model tile or region is gone finds null
 * and does nothing. Showing runs as a coroutine guarded by a generation number, so of several
 * overlapping shows the latest one sets the shadow. A press passes through down, up and click; the
 * release stores its verdict so that the click can pick exactly when the release did not.
 */
#include "board/view/MatchTile.h"

#include "board/model/BoardHost.h"
#include "board/model/BoardTile.h"
#include "board/model/LevelBoard.h"
#include "board/view/MonoUtils.h"
#include "board/view/TileRegion.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Sequence.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/Util.h"

namespace Quorrel {

ENGINE_COMPONENT(MatchTile);

namespace {

template <class T>
T* bound(engine::Node* root, const char* name) {
    engine::Node* n = root->findDeep(name);
    T* c = n ? n->get<T>() : nullptr;
    // A missing part is logged and left null, so code that draws checks its pointers before use.
    if (!c) engine::Log::error(std::string("MatchTile: the tile template lacks ") + name);
    return c;
}

}  // namespace

void MatchTile::awake() {
    blockBg = bound<engine::Image>(node(), "blockBg");
    ImgType = bound<engine::Image>(node(), "ImgType");
    ImgShadow = bound<engine::Image>(node(), "ImgShadow");
    goldenMask = bound<engine::Image>(node(), "goldenMask");
    goldenNode = node()->findDeep("goldenNode");
    if (!goldenNode) engine::Log::error("MatchTile: the tile template lacks goldenNode");
    anim = node()->get<engine::Animator>();
    if (!anim) engine::Log::error("MatchTile: the tile template lacks its Animator");
}

void MatchTile::onDestroy() {
    // The region clears tileRegion when it destroys the tile itself, so this runs only when the
    // object goes by some other way.
    if (tileRegion) tileRegion->Forget(*this);
}

BoardTile* MatchTile::data() const {
    LevelBoard* level = tileRegion ? tileRegion->level() : nullptr;
    return level ? level->Find(tileId) : nullptr;
}

void MatchTile::SetImgType(int type, int goldenStep) {
    MonoUtils* mono = MonoUtils::instance;
    // The model is updated even when there is no MonoUtils to draw with, so type and step are kept
    // and only the picture is skipped.
    if (BoardTile* t = data()) {
        t->goldenStep = goldenStep;
        t->Type = type;
    }
    if (!mono) return;
    if (ImgType) {
        if (type == MonoUtils::goldenType)
            ImgType->sprite = mono->sunSprite;
        else if (type == MonoUtils::collectType)
            ImgType->sprite = mono->getCollectSprite();
        else
            ImgType->sprite = mono->CardTypeSprite(type);
    }
    // Each remaining step uncovers a quarter of the badge: step 1 fills the mask to 0.75, step 4
    // to 0.
    if (goldenMask) goldenMask->setFillAmount(1.f - 0.25f * float(goldenStep));
    if (blockBg) blockBg->sprite = mono->normalBg;
}

void MatchTile::SetCardShow(bool bShow, bool playanim) {
    // The raised number makes a show that is still waiting for its animation stale, so it will
    // leave the shadow alone.
    run(showCard(bShow, playanim, ++showGeneration), "MatchTile show");
}

engine::Task<void> MatchTile::showCard(bool bShow, bool playanim, int generation) {
    if (ImgShadow) ImgShadow->color = {0, 0, 0, 1};
    SetImgTypeShow(bShow);
    if (anim && bShow && playanim) {
        engine::Ref<engine::Animator> animator(anim);
        co_await Vastrel::AsyncHelp::PlayAnim(animator, "tile_up", true);
    } else if (anim) {
        anim->play("tile_idle", -1, 0);
    }
    // A later show of this tile decides the shadow; this one only ends its wait.
    if (generation != showGeneration || !ImgShadow) co_return;
    // The shadow stays on a covered tile and goes from an uncovered one.
    ImgShadow->node()->setActive(!bShow);
}

void MatchTile::SetImgTypeShow(bool bShow) {
    BoardTile* t = data();
    MonoUtils* mono = MonoUtils::instance;
    if (!t || !mono) return;
    // The difficulty rule may have changed the type of the tile it uncovers.
    SetImgType(t->Type, t->goldenStep);
    const bool golden = t->Type == MonoUtils::goldenType;
    // The face is hidden only on a board tile that is covered and has a direction. A covered tile
    // without a direction keeps its face, and a tile off the board shows it whatever bShow says.
    const bool faceUp = t->Direction == Direction::None || !t->OnTileRegion || bShow;
    if (ImgType) ImgType->node()->setActive(faceUp);
    if (goldenNode) goldenNode->setActive(faceUp && t->isGoldenActive());
    // Has to come after SetImgType, which puts the normal background on the tile and would
    // overwrite this choice.
    if (blockBg) {
        if (bShow)
            blockBg->sprite = golden ? mono->sunBg : mono->normalBg;
        else
            blockBg->sprite = golden && t->Direction == Direction::None ? mono->sSunBg : mono->sNormalBg;
    }
}

void MatchTile::UpdateGoldenStep(bool animate) {
    BoardTile* t = data();
    if (!t || t->Type != MonoUtils::goldenType || !goldenMask || !goldenNode) return;
    const float fill = 1.f - 0.25f * float(t->goldenStep);
    const bool keep = t->goldenStep > 0;
    if (!animate) {
        goldenMask->setFillAmount(fill);
        goldenNode->setActive(keep);
        return;
    }
    // The badge is hidden only once the fill has ended. At step 0 the mask closes fully (1 - 0 =
    // 1) in view of the player, and then the badge goes.
    engine::Node* badge = goldenNode;
    engine::Tweens::fill(goldenMask, fill, goldenStepAnimTime).onComplete([badge, keep] {
        badge->setActive(keep);
    });
}

float MatchTile::Eliminate(float fDelay, std::function<void()> action) {
    auto seq = engine::Tweens::sequence();
    seq.appendInterval(fDelay)
        .append(engine::Tweens::scale(node(), matchScale, matchScaleTime1))
        .append(engine::Tweens::scale(node(), 0.f, matchScaleTime2));
    // TileRegion::TileDestroyed kills tweens by this node, and the ending below holds a raw
    // pointer to this tile.
    seq.setTarget(node());
    seq.onComplete([this, action = std::move(action)] {
        // The flight is ended before the action hands control back to the model.
        StopMoving();
        if (action) action();
    });
    // With the default times and no delay this is 0.1 + 0.2 = 0.3 seconds.
    return fDelay + matchScaleTime1 + matchScaleTime2;
}

void MatchTile::StopMoving() {
    // Passing false leaves out the completion callback, so a stopped flight never reports a
    // landing.
    if (MovingTween.isActive()) MovingTween.kill(false);
    MovingTween = {};
}

bool MatchTile::gate() const {
    // A true result also means that data(), the region, its level and its host are not null, which
    // the pointer handlers rely on.
    const BoardTile* t = data();
    return t && t->touchable && tileRegion && tileRegion->host() && tileRegion->host()->CanTouch();
}

void MatchTile::select() {
    if (BoardTile* t = data()) tileRegion->level()->OnSelectCard(*t);
}

void MatchTile::onPointerDown(engine::PointerEventData& /*e*/) {
    const BoardTile* t = data();
    engine::Log::info("<color=green>MatchTile-->OnPointerDown</color>  " + std::to_string(t ? t->Type : -1));
    if (!gate()) return;
    BoardHost& host = *tileRegion->host();
    host.PlaySound("clicktile");
    host.VibrateTiny();
    if (t->OnTileRegion) {
        // Remembered so the release can put the tile back in its drawing order after it was raised
        // above its siblings for the press.
        originIndex = node()->siblingIndex();
        node()->setAsLastSibling();
        scaleTween.kill(false);
        scaleTween = engine::Tweens::scale(node(), pressScale, pressScaleTime);
    }
    tileRegion->level()->board.setTouchTileTime();
}

void MatchTile::onPointerUp(engine::PointerEventData& e) {
    engine::Log::info("<color=green>MatchTile-->OnPointerUp</color> ");
    // Cleared before the gate, so a release that is blocked leaves no verdict from an earlier
    // press for the click to read.
    releasedShort.reset();
    if (!gate()) return;
    if (data()->OnTileRegion) {
        node()->setSiblingIndex(originIndex);
        scaleTween.kill(false);
        scaleTween = engine::Tweens::scale(node(), 1.f, upScaleTime);
    }
    releasedShort = tileRegion->level()->board.checkTouchUp();
    if (*releasedShort) select();
    // Compared in the tile's own space, so its scale and position are accounted for. A release
    // outside the tile gives one more vibration.
    const engine::Vec2 local = node()->worldToLocal().apply(e.worldPosition);
    if (!node()->rect().contains(local) && tileRegion->host()) tileRegion->host()->VibrateTiny();
}

void MatchTile::onPointerClick(engine::PointerEventData& /*e*/) {
    const BoardTile* t = data();
    const BoardHost* host = tileRegion ? tileRegion->host() : nullptr;
    engine::Log::info("<color=green>MatchTile-->OnPointerClick</color> " + std::to_string(t ? t->Type : -1) +
                      " " + Vastrel::Util::BoolText(t && t->touchable) + " " +
                      Vastrel::Util::BoolText(host && host->CanTouch()) + " ");
    const std::optional<bool> atRelease = releasedShort;
    releasedShort.reset();
    // A short press was already picked at release, so the click picks only after a long one: a
    // stored true gives no second pick, a stored false picks now. Without a stored verdict the
    // clock is asked here.
    if (gate() && !atRelease.value_or(tileRegion->level()->board.checkTouchUp())) select();
}

}  // namespace Quorrel
