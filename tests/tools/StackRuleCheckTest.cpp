#include <gtest/gtest.h>

#include "tests/board/model/BoardFixture.h"
#include "tools/GreedyPicker.h"
#include "tools/StackRuleCheck.h"

using boardtest::stack;
using Quorrel::Direction;
using Quorrel::GreedyPicker;
using Quorrel::StackRuleCheck;

// A play at one difficulty judged against another stands for a rule that ignores its
// difficulty: the check must tell the two apart at both ends.
TEST(StackRuleCheck, PassesAPlayAtItsOwnDifficultyAndFailsOneAtTheOtherEnd) {
    const auto stacks = boardtest::level(boardtest::stage(
        {}, {stack(0, 0, Direction::Up, {0, 1, 2, 3, 4, 5}), stack(4, 0, Direction::Up, {0, 1, 2, 3, 4, 5}),
             stack(8, 0, Direction::Up, {0, 1, 2, 3, 4, 5})}));
    struct Case {
        float played, judged;
        bool holds;
    };
    const Case cases[] = {
        {0.f, 0.f, true}, {1.f, 1.f, true}, {0.5f, 0.5f, true}, {0.f, 1.f, false}, {1.f, 0.f, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "played at " << c.played << ", judged at " << c.judged);
        StackRuleCheck check(c.judged);
        GreedyPicker::Play(stacks, true, c.played, &check);
        EXPECT_GT(check.choices, 0);
        EXPECT_EQ(check.Holds(), c.holds) << check.asRanked << " of " << check.choices;
    }
    StackRuleCheck unplayed(0.f);
    EXPECT_FALSE(unplayed.Holds()) << "no choice proves nothing";
}
