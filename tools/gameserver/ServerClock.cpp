/*
 * Adds an atomic millisecond offset to the system time; seconds given by callers are rounded to
 * whole milliseconds, so 1.0006 becomes 1001.
 */
#include "tools/gameserver/ServerClock.h"

#include <chrono>
#include <cmath>

namespace Quorrel::GameServer {

std::int64_t ServerClock::nowMs() const {
    const auto since = std::chrono::system_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::milliseconds>(since).count() + offset.load();
}

void ServerClock::setOffset(double seconds) {
    offset.store(static_cast<std::int64_t>(std::llround(seconds * 1000.0)));
}

void ServerClock::advance(double seconds) {
    // A single atomic step, so simultaneous advances from several threads all count.
    offset.fetch_add(static_cast<std::int64_t>(std::llround(seconds * 1000.0)));
}

}  // namespace Quorrel::GameServer
