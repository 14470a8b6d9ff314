#pragma once

namespace Quorrel {

/// The tile types with a rule of their own beside the ordinary picture types: the board, the
/// tray, the content and the view all tell them apart by these values.
struct TileKind {
    /// The type of a golden tile.
    static constexpr int goldenType = 256;
    /// How many steps a golden tile counts down on the board.
    static constexpr int goldenStepMax = 4;
    /// The type of a collect tile.
    static constexpr int collectType = 257;
};

}  // namespace Quorrel
