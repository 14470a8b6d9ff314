#pragma once

#include <optional>
#include <string>

#include "board/model/AnalysisResult.h"

namespace Quorrel {

/// The auto-player's measures and log lines, shared by its runs in the game and the headless
/// runner, so both report a level alike.
class AutoPlayText {
  public:
    /// The share of the stopping stage's tiles taken after `stepNum` taps: past stage 1's count
    /// the taps beyond it over stage 2's count.
    static float FinishRate(int stepNum, const std::optional<AnalysisResult>& r1,
                            const std::optional<AnalysisResult>& r2);
    /// A share as a whole percent, halves to even (0.125 gives 12, 0.135 gives 14).
    static long RoundPercent(double percent);
    /// "1 burdenRatio: 2.35" for a cleared run (two decimals), "0 75% " otherwise.
    static std::string Outcome(bool cleared, float finishRate, float burdenRatio, bool twoDecimals);
    /// One target's part of the trial line: "Difficulty:0.6\t" for target 5 only, then
    /// "5:" with the outcome and a tab.
    static std::string TrialPart(int target, bool cleared, float finishRate, float burdenRatio,
                                 float difficulty);
    /// "AIAutoPlay level:12\t" before the target parts.
    static std::string TrialHead(int levelId);
    /// A float in its shortest exact form ("0.6").
    static std::string Number(float value);
};

}  // namespace Quorrel
