#pragma once

namespace Quorrel {

/// The tool kind the analytics report; each maps to the ItemType of the same number.
enum class ItemKind { Hint = 0, Grid = 1, Shuffle = 2 };

}  // namespace Quorrel
