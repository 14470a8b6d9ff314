#pragma once

#include <optional>

#include "board/model/AnalysisResult.h"

namespace Quorrel {

class LevelBoard;

/// Tap statistics of one level: taps, the tray's burden summed per stage and the rates the
/// difficulty rule and the tools read. Each level board keeps its own, so the running level's
/// and every tool run's never mix.
class LevelStat {
  public:
    /// Taps of this level, hinted tiles and take-out re-picks included.
    int stepNum = 0;
    /// The tray burden summed over the taps booked to stage 1 and stage 2.
    int burdenNum1 = 0;
    int burdenNum2 = 0;
    /// Each stage's counts at level start; no r2 without a second stage.
    AnalysisResult r1;
    std::optional<AnalysisResult> r2;

    /// At level start, after the board has been built.
    void Begin(const LevelBoard& board);
    /// Once for every tile a tap, the hint or the auto-player has just put into the tray.
    void RecordStep(const LevelBoard& board);

    /// Mean burden per tap in the current stage; not a number before the first tap.
    float BurdenRatio() const;
    /// The share of the current stage's tiles tapped.
    float FinishRate() const;
    /// The share of the current stage's stack tiles gone; not a number for a stage without any.
    float DownFinishRate(const LevelBoard& board) const;

  private:
    /// Taps are booked by count, not by the board: beyond stage 1's tiles they belong to stage 2.
    bool inStage2() const { return stepNum > r1.totalNum; }
    /// The result of the current stage: r1 also for every tap of a level without a second stage.
    const AnalysisResult& current() const { return inStage2() && r2 ? *r2 : r1; }
};

}  // namespace Quorrel
