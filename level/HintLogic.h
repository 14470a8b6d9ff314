#pragma once

#include "foundation/data/ItemType.h"

namespace Quorrel {

/// The tool economy: prices and use of the hint, take-out and shuffle tools. Its rules come
/// with the tool buttons; until then no tool can be used unless a test says so.
class HintLogic {
  public:
    struct Controls {
        bool canUseItem = false;
    };
    static Controls Control;

    bool CanUseItem(ItemType /*type*/) const { return Control.canUseItem; }
    /// Uses the tool when it can be used; false otherwise, with no change.
    bool UseItem(ItemType type) { return CanUseItem(type); }
};

inline HintLogic::Controls HintLogic::Control{};

}  // namespace Quorrel
