#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "board/content/LevelStep.h"
#include "board/model/BoardTile.h"

namespace Quorrel {

class LevelBoard;

/// The board of the running level without its screen: the tiles of the current stage and of
/// the waiting second stage, their places, cover links and scales, the stage switch, the
/// golden countdown and the shuffle. Part of a LevelBoard, which owns the tiles.
class BoardModel {
  public:
    /// The scene values the layout reads: tile size and stack step (MonoUtils), the width of
    /// the board's own rect and the size of the area board and tray must fit in.
    struct Layout {
        float tileWidth = 132;
        float tileHeight = 130;
        float disCard = 10;
        float boardWidth = 1080;
        float areaWidth = 1080;
        float areaHeight = 1500;
    };

    explicit BoardModel(LevelBoard& level) : level(level) {}

    Layout layout;
    std::vector<BoardTile*> AllMatchTiles;
    std::vector<BoardTile*> UpTiles;
    std::vector<BoardTile*> DownTiles;
    std::vector<BoardTile*> AllMatchTiles2;
    std::vector<BoardTile*> UpTiles2;
    std::vector<BoardTile*> DownTiles2;
    std::vector<BoardTile*> HintUpTiles;
    std::vector<BoardTile*> HintDownTiles;
    float step1Scale = 1;
    float step2Scale = 1;
    /// The last press on any tile, trusted-clock milliseconds.
    int64_t matchTileTouchTime = 0;
    float touchUpthreshold = 0.2f;

    /// Builds the level's stages (the level board has taken its data), links and shows stage 1.
    void Begin();
    /// Destroys every board tile and empties the lists.
    void Clear();
    void LoadMatchTile();
    void LoadStep(int nStep, const LevelStep& levelStep);
    /// Where a tile of the level model lies on the board before the stage is centred.
    BoardTile::Point InitTileCard(BoardTile& tile, const TileCardData& data) const;
    /// The scale at which a stage with these extents, the tray's seven slots and the band
    /// below fit the area.
    float getScale(float minX, float maxX, float minY, float maxY) const;
    /// Links every overlapping pair of the current stage; adds to the lists, never clears.
    void LinkTilesRelation();
    void UpdateCardsShown();
    /// The current stage is the level's last: no second stage waits.
    bool IsStep2() const;
    bool IsClearAllTiles() const { return UpTiles.empty() && DownTiles.empty(); }
    /// Takes a tile off the board and uncovers the tiles below it.
    void RemoveCard(BoardTile& target, bool playAnim);
    /// The second stage joins the board and slides in.
    void SwitchToStep2();
    /// The same at once, for the auto-player: no rescaling, indicator, slide or message.
    void AI_SwitchToStep2();

    /// Costs every uncovered golden tile one step (a tap on another tile).
    void goldenFlowAway();

    void setTouchTileTime();
    /// The last press began less than the threshold ago.
    bool checkTouchUp() const;

    /// Deals the current stage's tiles over its places with `randomBelow(n)` (a whole number in
    /// [0, n)); false, changing nothing, with fewer than two tiles.
    bool Shuffle(const std::function<int(int)>& randomBelow);
    /// The places' cover links rebuilt once the shuffle's tiles have settled.
    void AfterShuffle();

    /// Copies of every tile's cover lists and of both board lists, for the look-ahead.
    void SetCopyUpList();
    /// The look-ahead's uncovered free (bUp) or stack tiles, taken away in the copies only.
    std::vector<BoardTile*> GetShownTiles(bool bUp);

  private:
    bool joinStage2();
    LevelBoard& level;
};

}  // namespace Quorrel
