#pragma once

#include "ui/UIHelp.h"

namespace Quorrel {

/// Base of a pop-up kind's logic whose rule is a switch per kind (`Control`): the kind is due
/// while its switch is on, and showing it opens its screen. `Derived::UIName` names the screen.
template <class Derived>
class ScriptedPopUpLogic {
  public:
    struct Controls {
        bool needToShow;
    };
    static inline Controls Control{false};

    bool IsNeedToShow() const { return Control.needToShow; }
    void Show() { UIHelp::Open(Derived::UIName); }
};

}  // namespace Quorrel
