/*
 * Computes bot ids and bot scores purely from the arguments, with nothing stored, so repeating a
 * call repeats its answer.
 */
#include "tools/gameserver/Standing.h"

#include <cmath>
#include <cstdio>

#include "tools/gameserver/SeededDraw.h"

namespace Quorrel::GameServer {

std::string botId(std::uint64_t seed, std::uint64_t kind, int times, int group, int seat) {
    const std::uint64_t bits =
        SeededDraw::bits(seed, {kind, static_cast<std::uint64_t>(times), static_cast<std::uint64_t>(group),
                                static_cast<std::uint64_t>(seat)});
    char text[24];
    // Dropping 16 of 64 bits leaves 48, exactly 12 hex digits; with "bot-" that makes 16
    // characters.
    std::snprintf(text, sizeof text, "bot-%012llx", static_cast<unsigned long long>(bits >> 16));
    return text;
}

// At 0.5 points a minute, 150,000 ms give 1.25 points: score 1, reached at 120,000 ms. The cap of
// 1e9 keeps the score within int, and the final min stops rounding up from placing the moment
// after the elapsed time.
Climb climbAt(double perMinute, std::int64_t elapsedMs) {
    if (perMinute <= 0 || elapsedMs <= 0) return {};
    const double points = perMinute * static_cast<double>(elapsedMs) / 60000.0;
    Climb c;
    c.score = static_cast<int>(std::min(std::floor(points), 1e9));
    if (c.score > 0) {
        const double at = std::ceil(static_cast<double>(c.score) / perMinute * 60000.0);
        c.reachedMs = std::min(static_cast<std::int64_t>(at), elapsedMs);
    }
    return c;
}

}  // namespace Quorrel::GameServer
