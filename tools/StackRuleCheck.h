#pragma once

#include <utility>
#include <vector>

#include "tools/GreedyPicker.h"

namespace Quorrel {

/// Watches the stack rule through a play: at each stack pick where the hidden types need
/// different numbers of taps to complete a triple, whether the tile the pick uncovers took a
/// type of the rank its difficulty asks for (0: one needing the fewest taps, 1: the most).
/// One check may watch many plays; its counts add up.
class StackRuleCheck : public GreedyPicker::Watcher {
  public:
    /// `difficulty` is the one the rule is expected to follow, not necessarily the play's.
    explicit StackRuleCheck(float difficulty) : difficulty(difficulty) {}

    void BeforeRules(LevelBoard& board, BoardTile& picked) override;
    void AfterPick(LevelBoard& board) override;

    /// Every choice took a type of its rank, and there was a choice to judge.
    bool Holds() const { return choices > 0 && asRanked == choices; }

    /// Stack picks where the rule had a choice.
    int choices = 0;
    /// Of those, the uncovered tile took a type of the rank the difficulty asks for.
    int asRanked = 0;
    /// Of those, it took a type needing the fewest taps, or the most.
    int easiest = 0;
    int hardest = 0;

  private:
    float difficulty;
    /// The tile the pending pick uncovers, null when that pick offers no choice.
    BoardTile* uncovered = nullptr;
    /// The hidden types with the taps each needs, as the rule counts them before it runs.
    std::vector<std::pair<int, int>> taps;
};

}  // namespace Quorrel
