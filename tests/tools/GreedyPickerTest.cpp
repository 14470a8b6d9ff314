#include <gtest/gtest.h>

#include "tests/board/model/BoardFixture.h"
#include "tools/GreedyPicker.h"

using namespace boardtest;
using Quorrel::GreedyPicker;

TEST(BoardPlay, GreedyPickerWinsWhatItCanSeeAndReportsAFullTray) {
    // Three tiles of each of three types in sight: won in both modes.
    const auto easy = level(row({0, 1, 2, 0, 1, 2, 0, 1, 2}), row({3, 3, 3}));
    for (bool only : {true, false}) EXPECT_TRUE(GreedyPicker::Play(easy, only).won) << only;

    // Eight single tiles of eight types: the seventh fills the tray.
    const auto played = GreedyPicker::Play(level(row({0, 1, 2, 3, 4, 5, 6, 7})), true);
    EXPECT_FALSE(played.won);
    EXPECT_EQ(played.ending, "tray full");
    EXPECT_EQ(played.picks, 7);
}
