/*
 * Formats a countdown in seconds as short text, choosing the layout by its largest nonzero unit.
 */
#include "foundation/core/DisplayUtil.h"

#include <cstdio>

namespace Vastrel {

std::string DisplayUtil::GetSecondsToSting(int seconds) {
    if (seconds < 0) seconds = 0;
    const int d = seconds / 86400;
    // Whole hours less those already counted as days: 90061 s is 25 hours, so 25 - 24 leaves "1d
    // 1h".
    const int h = seconds / 3600 - d * 24;
    const int m = seconds / 60 - (seconds / 3600) * 60;
    const int s = seconds % 60;
    char buffer[32];
    if (d > 0) {
        std::snprintf(buffer, sizeof buffer, "%dd %dh", d, h);
    } else if (h > 0) {
        std::snprintf(buffer, sizeof buffer, "%02d:%02d:%02d", h, m, s);
    } else {
        std::snprintf(buffer, sizeof buffer, "%02d:%02d", m, s);
    }
    return buffer;
}

}  // namespace Vastrel
