#pragma once

#include <vector>

#include "board/content/TileCardData.h"
#include "board/model/Direction.h"

namespace Quorrel {

/// One tile of the running level's model, on the board, in the tray or in a take-out column:
/// its grid place, its type and golden steps, and its two cover lists. Plain data with the
/// cover geometry; the scene's MatchTile draws it.
class BoardTile {
  public:
    /// A board-local position in canvas units (y up).
    struct Point {
        float x = 0;
        float y = 0;
        bool operator==(const Point&) const = default;
    };

    /// Unique within its level board; the view keys its objects by it.
    int id = 0;
    TileCardData tileCardData;
    int Type = 0;
    Quorrel::Direction Direction = Quorrel::Direction::None;
    int Layer = 0;
    int X = 0;
    int Y = 0;
    int goldenStep = 0;
    /// Reacts to taps; true exactly while shown uncovered (and in the tray).
    bool touchable = false;
    /// From creation until the first accepted pick.
    bool OnTileRegion = true;
    /// Flying along a tray or take-out flight.
    bool Moving = false;
    /// The board position: set at placement, kept by the shuffle.
    Point Location;
    /// Tiles lying on this one.
    std::vector<BoardTile*> UpList;
    /// Tiles this one lies on, and overlapping tiles of the same layer; the last entry of a stack
    /// tile is the tile beneath it.
    std::vector<BoardTile*> DownList;
    std::vector<BoardTile*> CopyUpList;
    std::vector<BoardTile*> CopyDownList;

    /// Footprints (2 × 2 half tiles at X, Y) overlap with positive area; layers play no part.
    bool IsOverlaps(const BoardTile& other) const;
    /// Links `other` above or below this tile by raw Layer, then the other way round, until the
    /// list in question already holds the tile: equal layers list each other below.
    void SetRelation(BoardTile& other);
    bool IsCovered() const { return !UpList.empty(); }
    /// How many of the face's four quarters a covering tile overlaps, 0 to 4.
    int CoveredPart() const;
    bool CanBeSeen() const { return CoveredPart() < 4; }
    /// Whether the face could be seen if `upTile` were gone; the lists stay as they are.
    bool CanBeSeenIfNotExist(const BoardTile& upTile) const;
    void RemoveFromUp(const BoardTile* t);
    void RemoveFromDown(const BoardTile* t);
    /// The hint's look-ahead starts from copies of both cover lists, so the search never
    /// touches the real ones.
    void CopyLists();
    /// One look-ahead step: the tiles of `list` nothing lies on in the copies, taken away from
    /// the copies and from `list`, in list order.
    static std::vector<BoardTile*> PeelShown(std::vector<BoardTile*>& list);

    bool isGoldenActive() const;
    bool isCollectType() const;
    /// Swaps the places (Direction, Layer, X, Y, Location) and the covering lists with `other`;
    /// type and golden steps stay with each tile.
    void ExchangeData(BoardTile& other);

  private:
    int coveredPartWithout(const BoardTile* ignored) const;
};

}  // namespace Quorrel
