/*
 * Turns the outcome of an auto-played level into numbers and log text. FinishRate gives the share
 * of a stage, Outcome words one run, and TrialHead with one TrialPart per target makes a trial
 * line.
 */
#include "tools/AutoPlayText.h"

#include <charconv>
#include <cmath>

namespace Quorrel {

float AutoPlayText::FinishRate(int stepNum, const std::optional<AnalysisResult>& r1,
                               const std::optional<AnalysisResult>& r2) {
    const int first = r1 ? r1->totalNum : 0;
    // With stages of 30 and 60 tiles, 45 taps give (45 - 30) / 60 = 0.25. Exactly 30 taps still
    // count against stage one and give 1.
    if (stepNum > first && r2) return float(stepNum - first) / float(r2->totalNum);
    return float(stepNum) / float(first);
}

long AutoPlayText::RoundPercent(double percent) {
    // The default rounding mode rounds halves to even.
    return std::lrint(percent);
}

std::string AutoPlayText::Number(float value) {
    char buf[32];
    // to_chars writes no closing zero, so the string is built from the two ends.
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::string(buf, end);
}

std::string AutoPlayText::Outcome(bool cleared, float finishRate, float burdenRatio, bool twoDecimals) {
    // A rate of 0.125 becomes 12.5 and prints as "0 12% ".
    if (!cleared) return "0 " + std::to_string(RoundPercent(double(finishRate) * 100.0)) + "% ";
    if (!twoDecimals) return "1 burdenRatio: " + Number(burdenRatio);
    // Fixed two decimals whatever the process's locale.
    char buf[48];
    // The largest float takes 39 digits, a point and two decimals, 42 characters, so 48 are
    // enough.
    const auto end = std::to_chars(buf, buf + sizeof buf, burdenRatio, std::chars_format::fixed, 2).ptr;
    return "1 burdenRatio: " + std::string(buf, end);
}

std::string AutoPlayText::TrialPart(int target, bool cleared, float finishRate, float burdenRatio,
                                    float difficulty) {
    std::string part = target == 5 ? "Difficulty:" + Number(difficulty) + "\t" : "";
    return part + std::to_string(target) + ":" + Outcome(cleared, finishRate, burdenRatio, true) + "\t";
}

std::string AutoPlayText::TrialHead(int levelId) {
    return "AIAutoPlay level:" + std::to_string(levelId) + "\t";
}

}  // namespace Quorrel
