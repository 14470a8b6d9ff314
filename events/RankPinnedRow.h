#pragma once

namespace Quorrel {

/// Where the league table's copy of the player's own row goes for a scroll position: hidden
/// while the real row is in sight, else pinned to the top or the bottom edge of the viewport.
class RankPinnedRow {
  public:
    enum class Place { Unchanged, InView, Top, Bottom };

    struct Geometry {
        float content = 0;   ///< height of the whole table
        float viewport = 0;  ///< height of the visible part
        float rowHeight = 0;
    };

    /// `scrollY` is the normalised scroll position, 1 at the top and 0 at the bottom; `rank`
    /// is the own row's rank (below 1: no own row). A table that fits its viewport and a table
    /// without an own row leave the pinned row as it is.
    static Place place(const Geometry& g, int rank, float scrollY);

    /// Local heights of the pinned row at the two edges.
    static float topY(float viewport) { return viewport / 2 - 90; }
    static float bottomY(float viewport, float rowHeight) { return rowHeight / 2 - viewport / 2 - 16; }
};

}  // namespace Quorrel
