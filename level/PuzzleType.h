#pragma once

namespace Quorrel {

/// The kind of level the level controller runs or ran last.
enum class PuzzleType { None = 0, Regular = 1, DC = 2 };

}  // namespace Quorrel
