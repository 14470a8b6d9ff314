#pragma once
// The line every benchmark program ends with, for the one table scripts/bench prints.
#include <cstdio>

namespace bench {

/// One figure for the table of scripts/bench, printed after the program's own lines as
/// "figure<TAB>what<TAB>value<TAB>unit<TAB>bound", the bound being what the value must stay
/// under ("-" when `under` is 0, a figure with no target). Returns the program's exit code:
/// 1 when the bound is missed.
inline int figure(const char* what, double value, const char* unit, double under = 0) {
    if (under > 0)
        std::printf("figure\t%s\t%.4g\t%s\t%.4g\n", what, value, unit, under);
    else
        std::printf("figure\t%s\t%.4g\t%s\t-\n", what, value, unit);
    std::fflush(stdout);
    return under > 0 && !(value < under) ? 1 : 0;
}

/// As figure, for a value that must stay above `over` (the bound printed as ">over").
inline int figureAbove(const char* what, double value, const char* unit, double over) {
    std::printf("figure\t%s\t%.4g\t%s\t>%.4g\n", what, value, unit, over);
    std::fflush(stdout);
    return value > over ? 0 : 1;
}

}  // namespace bench
