#pragma once

#include <functional>
#include <optional>

#include "engine/anim/Tween.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiEvents.h"

namespace engine {
class Animator;
class Image;
class Node;
}  // namespace engine

namespace Quorrel {

class BoardTile;
class TileRegion;

/// One tile on screen, on the board, in the tray or in a take-out column: draws the model
/// tile it was made for (face, background, shadow, sun badge) and turns presses on it into
/// picks by the tap rule. The tile's state lives in the board model; this keeps only its id.
class MatchTile : public engine::Component,
                  public engine::PointerDownHandler,
                  public engine::PointerUpHandler,
                  public engine::PointerClickHandler {
  public:
    ENGINE_COMPONENT_NAME(MatchTile)

    engine::Image* blockBg = nullptr;
    engine::Image* ImgType = nullptr;
    engine::Image* ImgShadow = nullptr;
    engine::Node* goldenNode = nullptr;
    engine::Image* goldenMask = nullptr;
    engine::Animator* anim = nullptr;
    /// The model tile this object draws.
    int tileId = 0;
    TileRegion* tileRegion = nullptr;
    /// The running tray or take-out flight; replaced flights are killed without their ending.
    engine::Tween MovingTween;

    float pressScale = 1.3f;
    float matchScale = 1.1f;
    float pressScaleTime = 0.2f;
    float upScaleTime = 0.2f;
    float matchScaleTime1 = 0.1f;
    float matchScaleTime2 = 0.2f;
    float goldenStepAnimTime = 0.2f;
    int originIndex = 0;

    void awake() override;
    void onDestroy() override;

    /// The model tile, or null once it has left the level.
    BoardTile* data() const;
    /// Draws the type's picture and the badge's fill for `goldenStep`, on the normal background.
    void SetImgType(int type, int goldenStep);
    /// Shown uncovered or covered; with `playanim` an uncovered tile plays "tile_up" and keeps
    /// its shadow until that ends. Runs on its own.
    void SetCardShow(bool bShow, bool playanim);
    void SetImgTypeShow(bool bShow);
    void UpdateGoldenStep(bool anim);
    /// The vanish: a wait, a swell, a shrink to nothing, then `action` (the model's ending).
    /// Returns its length.
    float Eliminate(float fDelay, std::function<void()> action);
    /// Stops the running flight without its ending.
    void StopMoving();

    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
    void onPointerClick(engine::PointerEventData& e) override;

  private:
    /// Taps reach this tile: it is touchable and the level lets taps through.
    bool gate() const;
    void select();
    engine::Task<void> showCard(bool bShow, bool playanim, int generation);
    engine::Tween scaleTween;
    int showGeneration = 0;
    /// Whether the release that precedes a click read the press as short. The click comes in
    /// the same dispatch, but a live clock may have moved on a millisecond by then: read
    /// again, a press released at once would count as long at the release and as short at the
    /// click, and neither would pick.
    std::optional<bool> releasedShort;
};

}  // namespace Quorrel
