/*
 * Stands between the board model and the tile objects on screen. Begin creates a LevelBoard with
 * this region as its view, copies the scene's measurements into it and starts the level; from then
 * on the model calls in to create, move, fly and remove tiles, and hears back through Landed,
 * Vanished, MagnetLanded and the like when an animation ends. Views are found by tile id in a map.
 * A generation number, raised whenever a level starts or is cleared, lets delayed work notice that
 * its level is over.
 */
#include "board/view/TileRegion.h"

#include "board/model/BoardHost.h"
#include "board/model/LevelAnalysis.h"
#include "board/solver/AIConfig.h"
#include "board/view/BottomRegion.h"
#include "board/view/GameBoardHost.h"
#include "board/view/MatchTile.h"
#include "board/view/MonoUtils.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/res/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/AsyncHelp.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

namespace Quorrel {

ENGINE_COMPONENT(TileRegion);

namespace {

// A missing node is logged once here and returned as null; the methods that use optional nodes
// check for that and skip or shorten their effect.
engine::Node* required(engine::Node* from, const char* name) {
    engine::Node* n = from ? from->findDeep(name) : nullptr;
    if (!n) engine::Log::error(std::string("TileRegion: the board template lacks ") + name);
    return n;
}

engine::Vec2 toVec(BoardTile::Point p) {
    return {p.x, p.y};
}

}  // namespace

void TileRegion::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Component::configure(properties, context);
    tileTemplate = properties.value("tileTemplate", tileTemplate);
    flySunTemplate = properties.value("flySunTemplate", flySunTemplate);
    collectIconTemplate = properties.value("collectIconTemplate", collectIconTemplate);
}

void TileRegion::awake() {
    instance = this;
    // The area, the indicator and the effect layers sit beside the board, which moves and scales.
    engine::Node* screen = node()->parent() ? node()->parent() : node();
    BackgroundRegion = required(node(), "BackgroundRegion");
    rectArea = required(screen, "rectArea");
    flySunRoot = required(screen, "FlySunRoot");
    sunCollectNode = required(screen, "SunCollectNode");
    sunCollectLight = required(screen, "SunCollectLight");
    if (engine::Node* point = required(screen, "StagePoint")) {
        // Without an animator the pointer stays null and StagePoint does nothing.
        stepPointAnim = point->get<engine::Animator>();
        if (!stepPointAnim) engine::Log::error("TileRegion: the stage indicator has no Animator");
    }
}

void TileRegion::onDestroy() {
    // The shared pointer has to go before board.reset() below frees what it points to.
    if (board) GameBoardHost::SetRunning(nullptr);
    // The model's endings must not reach tile objects the scene is taking down.
    for (auto& [id, tile] : tiles) tile->tileRegion = nullptr;
    tiles.clear();
    board.reset();
    // Leaves the pointer alone when another region has already replaced this one.
    if (instance == this) instance = nullptr;
}

// Copies scene sizes and solver settings into the model. The board must exist already, and this
// must run before the level begins so the model lays out tiles with the real sizes.
void TileRegion::readLayout() {
    BoardModel::Layout& layout = board->board.layout;
    if (MonoUtils* mono = MonoUtils::instance) {
        layout.tileWidth = mono->TileSize.x;
        layout.tileHeight = mono->TileSize.y;
        layout.disCard = mono->DisCard;
        // Binding late here makes sure the type count handed to the tray further down is not taken
        // from an empty list.
        if (mono->CardTypes.empty()) mono->BindCardTypes();
    }
    layout.boardWidth = node()->size().x;
    if (rectArea) {
        layout.areaWidth = rectArea->size().x;
        layout.areaHeight = rectArea->size().y;
    }
    if (BottomRegion::instance)
        board->tray.magnetAnchors = int(BottomRegion::instance->MagnetCardList.size());
    if (MonoUtils* mono = MonoUtils::instance) board->tray.cardTypeCount = int(mono->CardTypes.size());
    const AIConfig* config = AIConfig::Instance();
    board->IsAdjust = config->IsAdjust;
    board->Difficulty = config->Difficulty;
    board->IsAdjustHalf = config->IsAdjustHalf;
}

void TileRegion::Begin(BoardHost& host, MatchLevelData data) {
    // The old level is cleared while its board still exists. This raises the generation twice in
    // all, which does no harm as it is only compared for equality.
    if (board) Clear();
    ++generation;
    boardHost = &host;
    board = std::make_unique<LevelBoard>(host, this);
    GameBoardHost::SetRunning(board.get());
    readLayout();
    engine::Vec2 p = node()->localPosition();
    // SlideStage moves the region sideways, so a new level starts again from x = 0; the height is
    // kept.
    node()->setLocalPosition({0, p.y});
    // The target stands on the event's sun counter, which shows only for a level holding suns.
    if (sunCollectNode) sunCollectNode->setActive(data.goldenTotalCount > 0);
    if (sunCollectLight) sunCollectLight->setActive(false);
    // Comes last because it gives data away: the sun count above had to be read first, and the
    // model needs the layout already in place.
    board->Begin(std::move(data));
}

void TileRegion::Clear() {
    // Out-of-space waits, stage slides and shuffle endings from before this point compare the
    // number and drop out. The board object itself stays, only its level is cleared.
    ++generation;
    if (board) board->Clear();
}

bool TileRegion::Shuffle() {
    if (!board) return false;
    return board->board.Shuffle([](int n) { return engine::UnseededRandom::range(0, n); });
}

void TileRegion::PrintAnalysis() {
    auto* ui = Vastrel::UI::UIManager::Instance();
    const LevelBoard* board = instance ? instance->level() : nullptr;
    // The analysis is printed only while the game screen is on top and a board exists; otherwise a
    // log line says so.
    if (!ui || ui->GetTopUIName() != std::string(UIName::GameUI) || !board) {
        engine::Log::info("LevelAnalysis PrintAnalysis not in GameUI");
        return;
    }
    LevelAnalysis::PrintAnalysis(*board);
}

MatchTile* TileRegion::TileOf(int tileId) const {
    const auto it = tiles.find(tileId);
    return it == tiles.end() ? nullptr : it->second;
}

void TileRegion::Forget(MatchTile& tile) {
    const auto it = tiles.find(tile.tileId);
    // The id may by now belong to a different view, so the entry is removed only if it still
    // points to this one.
    if (it != tiles.end() && it->second == &tile) tiles.erase(it);
}

void TileRegion::TileCreated(BoardTile& tile) {
    engine::Node* n = nullptr;
    try {
        n = engine::Resources::current().instantiate(tileTemplate, BackgroundRegion);
    } catch (const std::exception& e) {
        // The model carries on without a view for this tile; TileOf then returns null for its id
        // and the view calls find nothing to act on.
        engine::Log::error(std::string("TileRegion: cannot make a tile: ") + e.what());
        return;
    }
    auto* view = n->get<MatchTile>();
    if (!view) {
        engine::Log::error("TileRegion: the tile template has no MatchTile");
        n->destroy();
        return;
    }
    // Named by id, so a tile can be told apart in logs, the debug overlay and tests.
    n->setName("Tile" + std::to_string(tile.id));
    // SetImgType reaches the model tile through the id and the region, so both are set before it
    // is called.
    view->tileId = tile.id;
    view->tileRegion = this;
    tiles[tile.id] = view;
    n->setLocalPosition(toVec(tile.Location));
    if (view->goldenNode) view->goldenNode->setActive(tile.Type == MonoUtils::goldenType);
    view->SetImgType(tile.Type, tile.goldenStep);
}

void TileRegion::TileDestroyed(BoardTile& tile) {
    MatchTile* view = TileOf(tile.id);
    if (!view) return;
    // The entry and the back pointer go first, so the view's onDestroy does not call Forget. Its
    // tweens are killed next, since their endings hold pointers to an object about to be
    // destroyed.
    tiles.erase(tile.id);
    view->tileRegion = nullptr;
    engine::Tweens::kill(view->node());
    view->node()->destroy();
}

void TileRegion::TileShown(BoardTile& tile, bool show, bool playAnim) {
    if (MatchTile* view = TileOf(tile.id)) view->SetCardShow(show, playAnim);
}

void TileRegion::GoldenStepChanged(BoardTile& tile, bool anim) {
    if (MatchTile* view = TileOf(tile.id)) view->UpdateGoldenStep(anim);
}

// The common end of both collect effects, also called directly when an effect cannot be shown, so
// the pickup still counts.
void TileRegion::collected() {
    if (boardHost) boardHost->PlaySound("coin");
    if (boardHost) boardHost->GoldenCollected();
    if (goldenCollectAction) goldenCollectAction();
}

void TileRegion::FlyGolden(BoardTile& tile) {
    MatchTile* view = TileOf(tile.id);
    if (!view || !flySunRoot || !sunCollectNode) {
        collected();
        return;
    }
    engine::Node* sun = engine::Resources::current().instantiate(flySunTemplate, flySunRoot);
    sun->setActive(true);
    // Starts from the badge where there is one, otherwise from the tile itself.
    const engine::Vec2 s = view->goldenNode ? view->goldenNode->position() : view->node()->position();
    const engine::Vec2 e = sunCollectNode->position();
    sun->setPosition(s);
    // The bend lies two thirds of the way across but only one third of the way up or down, which
    // curves the path. From (0, 0) to (300, 600) it is (200, 200).
    const engine::Vec2 mid{s.x + 2.f / 3.f * (e.x - s.x), s.y + 1.f / 3.f * (e.y - s.y)};
    engine::Tweens::scale(sun, 1.6f, 0.5);
    // The region may be gone when the flight ends half a second later; the sun is then destroyed
    // without being counted.
    engine::Ref<TileRegion> self(this);
    engine::Tweens::path(sun, {mid, e}, 0.5, 10, engine::PathSpace::World)
        .setEase(engine::Ease::InBack)
        .onComplete([sun, self] {
            sun->destroy();
            TileRegion* region = self.tryGet();
            if (!region) return;
            region->collected();
            if (engine::Node* light = region->sunCollectLight) {
                // Switched off first, so a light still on from an earlier sun is activated afresh.
                light->setActive(false);
                light->setActive(true);
            }
        });
}

void TileRegion::FlyCollect(BoardTile& tile, int shown) {
    MatchTile* view = TileOf(tile.id);
    if (!view || !flySunRoot) {
        collected();
        return;
    }
    engine::Node* icon = engine::Resources::current().instantiate(collectIconTemplate, flySunRoot);
    icon->setActive(true);
    icon->setPosition(view->node()->position());
    // The icon's parent sits beside the board and does not share its scale, so the scale is copied
    // to match the tile's size.
    icon->setLocalScale(node()->localScale());
    if (engine::Node* pic = icon->findDeep("icon"))
        if (auto* img = pic->get<engine::Image>(); img && MonoUtils::instance)
            img->sprite = MonoUtils::instance->getCollectSprite();
    if (engine::Node* count = icon->findDeep("count"))
        if (auto* text = count->get<engine::Text>()) {
            // Appended rather than prefixed: g++ 12 warns falsely on "literal" + string&& when inlined.
            std::string label = "+";
            label += std::to_string(shown);
            text->setText(label);
        }
    engine::Ref<TileRegion> self(this);
    // The icon rises 100 units in half a second, and the pickup is counted when it gets there.
    engine::Tweens::moveLocal(icon, icon->localPosition() + engine::Vec2{0, 100}, 0.5)
        .onComplete([icon, self] {
            icon->destroy();
            if (TileRegion* region = self.tryGet()) region->collected();
        });
}

void TileRegion::FlyToSlot(BoardTile& tile, int slot, bool fromBoard, bool isHint) {
    MatchTile* view = TileOf(tile.id);
    BottomRegion* tray = BottomRegion::instance;
    const int id = tile.id;
    engine::Ref<TileRegion> self(this);
    // Holds the id rather than the tile, which may have left the model before the flight ends. The
    // model looks it up again, and nothing is reported if the region or its board is gone.
    auto landed = [self, id, isHint] {
        if (TileRegion* region = self.tryGet(); region && region->board) region->board->Landed(id, isHint);
    };
    if (!view || !tray) {
        engine::Log::error("TileRegion: no tray to fly a tile to");
        return;
    }
    tray->MoveToSlot(*view, slot, fromBoard, std::move(landed));
}

void TileRegion::SnapToSlots() {
    BottomRegion* tray = BottomRegion::instance;
    if (!tray || !board) return;
    int i = 0;
    for (BoardTile* t : board->tray.MatchTileList) {
        if (MatchTile* view = TileOf(t->id)) tray->SnapToSlot(*view, i);
        // Counts tiles without a view too, so slots follow list positions: the third tile goes to
        // slot 2 even if the second has no view.
        ++i;
    }
}

void TileRegion::Vanish(BoardTile& tile) {
    MatchTile* view = TileOf(tile.id);
    if (!view) return;
    const int id = tile.id;
    engine::Ref<TileRegion> self(this);
    // The model hears of the removal only when the vanish has played out, 0.3 seconds later with
    // the tile's default times.
    view->Eliminate(0, [self, id] {
        if (TileRegion* region = self.tryGet(); region && region->board) region->board->Vanished(id);
    });
}

void TileRegion::InitMagnetArea() {
    if (BottomRegion::instance) BottomRegion::instance->InitMagnetArea();
}

void TileRegion::FlyToMagnet(BoardTile& tile, int column, int n) {
    MatchTile* view = TileOf(tile.id);
    BottomRegion* tray = BottomRegion::instance;
    if (!view || !tray) {
        engine::Log::error("TileRegion: no take-out column to fly a tile to");
        return;
    }
    const int id = tile.id;
    engine::Ref<TileRegion> self(this);
    tray->MoveToMagnet(*view, column, n, [self, id] {
        if (TileRegion* region = self.tryGet(); region && region->board) region->board->MagnetLanded(id);
    });
}

void TileRegion::TileMoved(BoardTile& tile) {
    if (MatchTile* view = TileOf(tile.id)) view->node()->setLocalPosition(toVec(tile.Location));
}

void TileRegion::FailOutOfSpace() {
    // The number is taken now and compared after the wait, so a level cleared or replaced in that
    // half second does not open the screen over its successor.
    run(failOutOfSpace(generation), "TileRegion out of space");
}

engine::Task<void> TileRegion::failOutOfSpace(int forLevel) {
    co_await Vastrel::AsyncHelp::Delay(0.5f);
    if (forLevel == generation && boardHost) boardHost->OpenOutOfSpace();
}

void TileRegion::DoScale(int step) {
    // Only stages 1 and 2 have a scale; other steps leave the layout as it is.
    if (!board || (step != 1 && step != 2)) return;
    const float s = step == 1 ? board->board.step1Scale : board->board.step2Scale;
    // The board, the tray and the moving area get the same scale, so a tile keeps its size when it
    // passes from one to the next.
    node()->setLocalScale(s);
    if (BottomRegion::instance) BottomRegion::instance->node()->setLocalScale(s);
    if (MonoUtils::instance)
        if (engine::Node* area = MonoUtils::instance->moveArea()) area->setLocalScale(s);
    // Space kept free below the board, two and a half tile rows with 18 units added to each. For
    // the default height of 130 that is 2.5 * 148 = 370 units, and at a scale of 0.8 the lower
    // edge rises by 296.
    const float band = 2.5f * (board->board.layout.tileHeight + 18);
    const float lower = rectArea ? rectArea->offsetMin().y : 0;
    node()->setOffsetMin({0, lower + band * s});
}

void TileRegion::StagePoint(bool progress, bool visible) {
    if (!stepPointAnim) return;
    // The node is switched before the clip is started, so an indicator being shown is already
    // active when it plays.
    stepPointAnim->node()->setActive(visible);
    stepPointAnim->play(progress ? "progress" : "level1", -1, 0);
}

void TileRegion::SlideStage(bool instant) {
    if (!board) return;
    const float w = board->board.layout.boardWidth;
    const engine::Vec2 p = node()->localPosition();
    // The instant move goes one board width to the left and returns without calling StageSlid;
    // only the animated slide reports back.
    if (instant) {
        node()->setLocalPosition({p.x - w, p.y});
        return;
    }
    engine::Ref<TileRegion> self(this);
    const int forLevel = generation;
    // The animated distance depends on the second stage's scale: a width of 1000 and a scale of
    // 0.9 move the board 1080 units to the left.
    engine::Tweens::moveLocal(node(), {p.x - 1.2f * w * board->board.step2Scale, p.y}, 0.5)
        .onComplete([self, forLevel] {
            TileRegion* region = self.tryGet();
            if (region && region->board && region->generation == forLevel) region->board->StageSlid();
        });
}

void TileRegion::Shuffled() {
    if (!board) return;
    int k = 0;
    for (BoardTile* t : board->board.AllMatchTiles) {
        MatchTile* view = TileOf(t->id);
        if (!view) continue;
        // Redraws the type dealt by the shuffle face up, without the uncover animation. It does
        // not touch the shadow, which is set from the covered state below.
        view->SetImgTypeShow(true);
        // Drawing order follows the order of AllMatchTiles; k advances only for tiles with a view,
        // so the indices have no gaps.
        view->node()->setSiblingIndex(k++);
        if (view->ImgShadow) view->ImgShadow->node()->setActive(t->IsCovered());
        engine::Tweens::moveLocal(view->node(), toVec(t->Location), 0.3);
    }
    // The wait equals the 0.3 seconds of the moves above. The two must change together, or the
    // model would go on before the tiles are in place.
    run(afterShuffle(0.3f, generation), "TileRegion shuffle");
}

engine::Task<void> TileRegion::afterShuffle(float fDelay, int forLevel) {
    co_await Vastrel::AsyncHelp::Delay(fDelay);
    // A level cleared or replaced during the wait must not receive the ending of an earlier
    // shuffle.
    if (forLevel != generation || !board) co_return;
    board->AfterShuffle();
    // Runs after the model has finished its own part, so the callback sees the board settled.
    if (shuffleAfterAction) shuffleAfterAction();
}

}  // namespace Quorrel
