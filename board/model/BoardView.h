#pragma once

namespace Quorrel {

class BoardTile;

/// What the scene animates for a level board. Each flight, vanish, slide and shuffle ends by
/// the view calling the matching step of LevelBoard (Landed, Vanished, StageSlid,
/// AfterShuffle); a flight the board replaces is dropped without its ending. A board without a
/// view is a tool run and plays only through the instant picks.
class BoardView {
  public:
    virtual ~BoardView() = default;

    /// A new tile was placed at its Location.
    virtual void TileCreated(BoardTile& tile) = 0;
    /// The tile is gone from the model; its object goes without any pending ending.
    virtual void TileDestroyed(BoardTile& tile) = 0;
    /// Shown uncovered or covered, with "tile_up" when `playAnim`.
    virtual void TileShown(BoardTile& tile, bool show, bool playAnim) = 0;
    /// The golden badge follows goldenStep, tweened when `anim`.
    virtual void GoldenStepChanged(BoardTile& tile, bool anim) = 0;
    /// A sun flies from the tile's badge; a collect icon rises with "+n".
    virtual void FlyGolden(BoardTile& tile) = 0;
    virtual void FlyCollect(BoardTile& tile, int shown) = 0;

    /// The tile flies to tray slot `slot`: linear from the board when `fromBoard`, else with
    /// the default ease, replacing any running flight. Ends with LevelBoard::Landed.
    virtual void FlyToSlot(BoardTile& tile, int slot, bool fromBoard, bool isHint) = 0;
    /// Every tray tile put at once on its slot (running flights dropped).
    virtual void SnapToSlots() = 0;
    /// The vanish animation; ends with LevelBoard::Vanished.
    virtual void Vanish(BoardTile& tile) = 0;
    /// Take-out anchors 0 to 2 shown, the others hidden (level start).
    virtual void InitMagnetArea() = 0;
    /// The tile flies onto take-out column `column` at height `n` (its anchor shown when hidden),
    /// replacing any running flight. Ends with LevelBoard::MagnetLanded.
    virtual void FlyToMagnet(BoardTile& tile, int column, int n) = 0;
    /// A board tile's Location changed without a flight (a hinted stack closing up).
    virtual void TileMoved(BoardTile& tile) = 0;
    /// Waits 0.5 s of game time, then asks the host to open the out-of-space screen.
    virtual void FailOutOfSpace() = 0;

    /// Both stages scaled and placed for stage `step` (1 at the start).
    virtual void DoScale(int step) = 0;
    /// The stage indicator: "level1" (shown while a second stage waits) or "progress".
    virtual void StagePoint(bool progress, bool visible) = 0;
    /// The second stage slides in; ends with LevelBoard::StageSlid. `instant`: moved at once,
    /// no scale, indicator or ending.
    virtual void SlideStage(bool instant) = 0;

    /// Every board tile tweens to its new Location in 0.3 s; after 0.3 s of game time the view
    /// calls LevelBoard::AfterShuffle.
    virtual void Shuffled() = 0;
};

}  // namespace Quorrel
