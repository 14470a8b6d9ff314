#pragma once

#include <vector>

#include "engine/core/Math.h"

namespace engine {

/// A smooth curve through waypoints (uniform Catmull-Rom, end points doubled), sampled into
/// `resolution` straight pieces per segment and travelled at constant speed.
class CatmullRomPath {
  public:
    CatmullRomPath(const std::vector<Vec2>& waypoints, int resolution);

    /// The point at `t` (0..1) of the way along the curve; the ends are the exact waypoints.
    Vec2 at(float t) const;
    float length() const { return lengths.empty() ? 0 : lengths.back(); }
    const std::vector<Vec2>& samples() const { return points; }

  private:
    std::vector<Vec2> points;
    std::vector<float> lengths;  // distance along the curve at each sample
};

}  // namespace engine
