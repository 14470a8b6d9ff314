/*
 * Compares row indices rather than pixel edges, so a row cut by either edge of the viewport
 * already counts as out of sight.
 */
#include "events/RankPinnedRow.h"

#include <cmath>

namespace Quorrel {

RankPinnedRow::Place RankPinnedRow::place(const Geometry& g, int rank, float scrollY) {
    const float scrollable = g.content - g.viewport;
    if (scrollable < 0 || rank < 1 || g.rowHeight <= 0) return Place::Unchanged;
    // With content 1000, viewport 400, rows of 100 and scrollY 0.5, offset is 300, first 3 and
    // last 7, so ranks 5 to 7 are in view.
    const float offset = (1 - scrollY) * scrollable;
    const int first = int(std::floor(offset / g.rowHeight));
    const int last = int(std::floor((offset + g.viewport) / g.rowHeight));
    const int own = rank - 1;
    if (first < own && last > own) return Place::InView;
    if (first >= own) return Place::Top;
    return Place::Bottom;
}

}  // namespace Quorrel
