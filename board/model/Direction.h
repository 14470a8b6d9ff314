#pragma once

namespace Quorrel {

/// The side toward which a stack fans out; None marks a free tile.
enum class Direction : int { None = -1, Up = 0, Down = 1, Left = 2, Right = 3 };

}  // namespace Quorrel
