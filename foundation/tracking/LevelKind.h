#pragma once

namespace Quorrel {

/// The kind of a started level as the analytics report it; the numbers match PuzzleType.
enum class LevelKind { None = 0, Regular = 1, DC = 2 };

}  // namespace Quorrel
