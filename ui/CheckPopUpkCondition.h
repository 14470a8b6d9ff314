#pragma once

namespace Quorrel {

/// The moments of a pop-up pass, each a column of the "PopupOrder" table.
enum class CheckPopUpkCondition {
    MainOrder = 0,
    LevelStartOrder = 1,
    NextLevelOrder = 2,
    ForegroundOrder = 3
};

}  // namespace Quorrel
