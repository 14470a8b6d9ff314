/*
 * Flattens a curve through waypoints into sample points with their running distance from the
 * start, then finds a position by distance rather than by curve parameter, which is what makes the
 * speed even.
 */
#include "engine/anim/CatmullRomPath.h"

#include <algorithm>

namespace engine {
namespace {

// At t = 0 the terms reduce to p1 and at t = 1 to p2; p0 and p3 just shape the bend between them.
Vec2 catmullRom(Vec2 p0, Vec2 p1, Vec2 p2, Vec2 p3, float t) {
    const float t2 = t * t, t3 = t2 * t;
    return (p1 * 2 + (p2 - p0) * t + (p0 * 2 - p1 * 5 + p2 * 4 - p3) * t2 +
            (p1 * 3 - p0 - p2 * 3 + p3) * t3) *
           0.5f;
}

}  // namespace

CatmullRomPath::CatmullRomPath(const std::vector<Vec2>& waypoints, int resolution) {
    if (waypoints.empty()) return;
    resolution = std::max(resolution, 1);
    points.push_back(waypoints.front());
    const size_t n = waypoints.size();
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vec2 p0 = waypoints[i == 0 ? 0 : i - 1], p1 = waypoints[i], p2 = waypoints[i + 1];
        const Vec2 p3 = waypoints[std::min(i + 2, n - 1)];
        for (int k = 1; k < resolution; ++k)
            points.push_back(catmullRom(p0, p1, p2, p3, float(k) / resolution));
        // The waypoint itself is added instead of the curve at t = 1, so rounding cannot move it.
        // Three waypoints at resolution 10 give 21 points.
        points.push_back(p2);
    }
    lengths.reserve(points.size());
    lengths.push_back(0);
    for (size_t i = 1; i < points.size(); ++i)
        lengths.push_back(lengths.back() + Vec2::distance(points[i - 1], points[i]));
}

Vec2 CatmullRomPath::at(float t) const {
    if (points.empty()) return {};
    if (t <= 0 || length() <= 0) return t >= 1 ? points.back() : points.front();
    if (t >= 1) return points.back();
    const float d = t * length();
    // The first sample farther than `d`. As lengths starts at 0 and d is not negative, i is at
    // least 1. With lengths 0, 3, 4 and t = 0.5, d is 2, i is 1 and the point lies two thirds
    // along the first piece.
    const size_t i = std::upper_bound(lengths.begin(), lengths.end(), d) - lengths.begin();
    if (i >= points.size()) return points.back();
    const float piece = lengths[i] - lengths[i - 1];
    return piece > 0 ? Vec2::lerp(points[i - 1], points[i], (d - lengths[i - 1]) / piece) : points[i];
}

}  // namespace engine
