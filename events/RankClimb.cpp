/*
 * Works out a climb as plain numbers from its arguments alone: how long it runs, where the list
 * and pinned row start and end, and which rank shows midway.
 */
#include "events/RankClimb.h"

#include <algorithm>

#include "engine/anim/Ease.h"
#include "events/RankPinnedRow.h"

namespace Quorrel {

RankClimb::Timing RankClimb::timing(int lastRank, int rank, float longAnim, float shortAnim, float delay) {
    Timing t;
    if (lastRank == 0 || rank >= lastRank) return t;
    t.animate = true;
    t.animTime = lastRank - rank >= longFrom ? longAnim : shortAnim;
    // With the default times, 10 to 3 climbs 7 places: 1.2 s of count, then a 0.3 + 1.2 - 0.6 =
    // 0.9 s pause.
    t.pauseTime = delay + t.animTime - shortAnim;
    return t;
}

RankClimb::Path RankClimb::path(const Geometry& g, int from, int to) {
    const float h = g.rowHeight, V = g.viewport;
    const float scrollable = std::max(0.0f, g.content - V);
    const float top = RankPinnedRow::topY(V);
    const float bottom = RankPinnedRow::bottomY(V, h) + (g.buttonShown ? 30 : 0);
    Path p;
    if (V >= h * float(from + 1)) {
        p.scrollFrom = 0;
        p.pinFrom = top - h * float(from);
    } else if (h * float(from + 1) - V < scrollable) {
        p.scrollFrom = h * float(from + 1) - V;
        p.pinFrom = bottom;
    } else {
        p.scrollFrom = scrollable;
        p.pinFrom = bottom + h * float(g.rows - from - 1);
    }
    p.scrollTo = std::clamp(h * float(to + 1) - V / 2, 0.0f, scrollable);
    p.pinTo = top + p.scrollTo - h * float(to);
    return p;
}

int RankClimb::rankAt(int fromRank, int toRank, float progress) {
    const float eased = engine::applyEase(engine::Ease::InOutCubic, std::clamp(progress, 0.0f, 1.0f));
    // The cast drops the fraction: from 10 to 3, halfway gives 6.5 and shows 6.
    return int(float(fromRank) + float(toRank - fromRank) * eased);
}

}  // namespace Quorrel
