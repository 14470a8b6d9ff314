/*
 * Converts the platform's millisecond uptime to whole seconds, rounding down.
 */
#include "foundation/clock/SystemUptime.h"

#include "engine/platform/Platform.h"

namespace Vastrel {

long long SystemUptime::GetSysUptime() {
    if (!engine::hasCurrentPlatform()) return -1;
    const long long ms = engine::currentPlatform().uptimeMs();
    // The sign is tested before dividing, because -500 / 1000 is 0 and would pass for a real
    // uptime.
    return ms < 0 ? -1 : ms / 1000;
}

}  // namespace Vastrel
