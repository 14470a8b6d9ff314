#pragma once

namespace Quorrel {

/// Where a wrapped tile sits for the solver.
enum class TilePos { Up = 0, Down = 1, Bar = 2 };

}  // namespace Quorrel
