#pragma once

#include <string>
#include <string_view>

#include "foundation/core/CallSpy.h"
#include "ui/UIHelp.h"

namespace Quorrel {

/// Base of a pop-up kind's logic whose rule is not built yet: it is due only when a test says
/// so (per kind), and showing it opens its screen. `Derived::UIName` names the screen.
template <class Derived>
class ScriptedPopUpLogic {
  public:
    struct Controls {
        bool needToShow;
    };
    static inline Controls Control{false};

    /// Recorded as "<screen> IsNeedToShow": the pop-up queue must ask once per pass.
    bool IsNeedToShow() const {
        Vastrel::CallSpy::Record(std::string(Derived::UIName) + " IsNeedToShow");
        return Control.needToShow;
    }
    void Show() { UIHelp::Open(Derived::UIName); }
};

}  // namespace Quorrel
