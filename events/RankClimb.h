#pragma once

namespace Quorrel {

/// The league table's animation of a climb in rank: the pinned own row counts from the old
/// rank to the new one while the list scrolls, pauses, then the rows it passed slide down.
class RankClimb {
  public:
    static constexpr float longTime = 1.2f;
    static constexpr float shortTime = 0.6f;
    static constexpr float delayTime = 0.3f;
    /// Places climbed from which the long animation runs.
    static constexpr int longFrom = 6;

    struct Timing {
        bool animate = false;
        float animTime = 0;   ///< the count and the scroll
        float pauseTime = 0;  ///< before the rows slide (which takes `shortTime`)
    };

    /// No animation for a first showing (`lastRank` 0) or a rank that did not improve.
    static Timing timing(int lastRank, int rank, float longAnim = longTime, float shortAnim = shortTime,
                         float delay = delayTime);

    struct Geometry {
        float content = 0;
        float viewport = 0;
        float rowHeight = 0;
        int rows = 0;
        bool buttonShown = false;  ///< the claim button raises the bottom edge by 30
    };
    struct Path {
        float scrollFrom = 0, scrollTo = 0;  ///< content offsets
        float pinFrom = 0, pinTo = 0;        ///< local heights of the pinned row
    };
    /// The scroll and the pinned row's heights for a climb from list index `from` to `to`.
    static Path path(const Geometry& g, int from, int to);

    /// The rank the pinned row shows at `progress` (0..1) of the count.
    static int rankAt(int fromRank, int toRank, float progress);
};

}  // namespace Quorrel
