/*
 * Checks the arithmetic behind the league page with plain numbers and no scene: where the player's
 * own row is pinned, and how a climb is timed, scrolled and counted. RankPinnedRow takes ranks
 * from 1 and a scroll value from 1 at the top to 0 at the bottom, while RankClimb::path takes row
 * indexes from 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "events/RankClimb.h"
#include "events/RankPinnedRow.h"

namespace {

using Quorrel::RankClimb;
using Quorrel::RankPinnedRow;
using Place = RankPinnedRow::Place;

TEST(RankPagePin, TheOwnRowPinsToTheEdgeItLeftBy) {
    // Ten rows of 100 in a viewport of 400: four and a bit rows are in sight.
    const RankPinnedRow::Geometry table{1000, 400, 100};
    struct Case {
        int rank;
        float scrollY;
        Place place;
    };
    // The content can scroll by 1000 - 400 = 600, so 0.5 shows 300 to 700. Rank 6 covers 500 to
    // 600 and is in view, and rank 9 starts at 800, below it. A row flush with the top edge
    // already counts as Top, as rank 4 at 0.5 does, while rank 10 flush with the bottom is still
    // in view.
    const std::vector<Case> cases{
        {3, 1.0f, Place::InView}, {5, 1.0f, Place::Bottom}, {1, 1.0f, Place::Top}, {3, 0.0f, Place::Top},
        {9, 0.5f, Place::Bottom}, {6, 0.5f, Place::InView}, {4, 0.5f, Place::Top}, {10, 0.0f, Place::InView},
    };
    for (const auto& c : cases)
        EXPECT_EQ(RankPinnedRow::place(table, c.rank, c.scrollY), c.place) << c.rank << " at " << c.scrollY;
}

TEST(RankPagePin, AShortTableOrNoOwnRowNeverPins) {
    for (float y : {0.0f, 0.5f, 1.0f}) {
        // 300 of content fits into 400, so nothing can scroll away; a rank of 0 means there is no
        // own row.
        EXPECT_EQ(RankPinnedRow::place({300, 400, 100}, 3, y), Place::Unchanged);
        EXPECT_EQ(RankPinnedRow::place({1000, 400, 100}, 0, y), Place::Unchanged);
    }
    EXPECT_FLOAT_EQ(RankPinnedRow::topY(1000), 410);
    EXPECT_FLOAT_EQ(RankPinnedRow::bottomY(1000, 120), -456);
}

TEST(RankPageClimb, OnlyAnImprovedRankAnimatesAndSixPlacesTakeLonger) {
    struct Case {
        int last, rank;
        bool animate;
        float time, pause;
    };
    // A last rank of 0 means no earlier place. From 10 to 5 is five places and stays short; from
    // 11 to 5 is six and takes the longer times.
    const std::vector<Case> cases{
        {0, 5, false, 0, 0},       {5, 5, false, 0, 0},       {5, 7, false, 0, 0},
        {7, 6, true, 0.6f, 0.3f},  {10, 5, true, 0.6f, 0.3f}, {11, 5, true, 1.2f, 0.9f},
        {30, 1, true, 1.2f, 0.9f},
    };
    for (const auto& c : cases) {
        const auto t = RankClimb::timing(c.last, c.rank);
        EXPECT_EQ(t.animate, c.animate) << c.last << "->" << c.rank;
        EXPECT_FLOAT_EQ(t.animTime, c.time) << c.last << "->" << c.rank;
        EXPECT_FLOAT_EQ(t.pauseTime, c.pause) << c.last << "->" << c.rank;
    }
}

TEST(RankPageClimb, TheScrollAndThePinnedRowStartWhereTheOldRowWas) {
    // Thirty rows of 100 in a viewport of 400: top edge 110, bottom edge -166.
    const RankClimb::Geometry g{3000, 400, 100, 30, false};
    struct Case {
        int from, to;
        RankClimb::Path path;
    };
    // For 20 to 10 the scroll starts at 21 * 100 - 400 = 1700 and ends one row before the target,
    // at 900. The pinned row then ends at 110 - 100 = 10. For 29 to 28 that target would be 2700,
    // but the list ends at 3000 - 400 = 2600, so the row ends two rows down, at -90.
    const std::vector<Case> cases{
        {2, 0, {0, 0, -90, 110}},         // old row in the first screen
        {20, 10, {1700, 900, -166, 10}},  // scrolled so the old row sits at the bottom
        {27, 20, {2400, 1900, -166, 10}},
        {29, 20, {2600, 1900, -166, 10}},   // the end of the list: the row sits above the edge
        {29, 28, {2600, 2600, -166, -90}},  // target scroll limited to the list's end
    };
    for (const auto& c : cases) {
        const auto p = RankClimb::path(g, c.from, c.to);
        EXPECT_FLOAT_EQ(p.scrollFrom, c.path.scrollFrom) << c.from << "->" << c.to;
        EXPECT_FLOAT_EQ(p.scrollTo, c.path.scrollTo) << c.from << "->" << c.to;
        EXPECT_FLOAT_EQ(p.pinFrom, c.path.pinFrom) << c.from << "->" << c.to;
        EXPECT_FLOAT_EQ(p.pinTo, c.path.pinTo) << c.from << "->" << c.to;
    }
    const RankClimb::Geometry withButton{3000, 400, 100, 30, true};
    EXPECT_FLOAT_EQ(RankClimb::path(withButton, 20, 10).pinFrom, -136) << "the claim button raises the edge";
}

TEST(RankPageClimb, TheCountEasesAndEndsOnTheNewRank) {
    EXPECT_EQ(RankClimb::rankAt(11, 5, 0), 11);
    // Half the time covers half of the six places: 11 - 3 = 8.
    EXPECT_EQ(RankClimb::rankAt(11, 5, 0.5f), 8);
    EXPECT_EQ(RankClimb::rankAt(11, 5, 1), 5);
    EXPECT_EQ(RankClimb::rankAt(11, 5, 0.1f), 10) << "a slow start";
}

}  // namespace
