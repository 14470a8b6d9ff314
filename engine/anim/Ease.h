#pragma once

namespace engine {

/// Shapes of a tween's progress over its duration. OutQuad is the default of every tween.
enum class Ease { Linear, InQuad, OutQuad, InOutQuad, InCubic, OutCubic, InOutCubic, InBack, OutBack };

/// The eased progress for linear progress `t` in 0..1. The Back eases overshoot below 0 or
/// above 1 in between; every ease maps 0 to 0 and 1 to exactly 1.
float applyEase(Ease ease, float t);

}  // namespace engine
