#pragma once

#include <functional>

#include "engine/core/Task.h"
#include "ui/BaseUI.h"

namespace Quorrel {

/// What the sign-in and cloud-save screens share: an optional action run when the screen closes
/// through its own close path, and the waiting overlay over their server calls.
class SaveLoadBaseUI : public Vastrel::UI::BaseUI {
  public:
    /// Runs when the screen closes through `closeUI`; every opener clears it or leaves it empty.
    std::function<void()> closeAction;

    /// Stops further taps, runs `closeAction`, then closes.
    void closeUI();

  protected:
    /// Awaits `task` behind the waiting overlay, which goes again even when the task fails.
    static engine::Task<bool> BehindWaiting(engine::Task<bool> task);
};

}  // namespace Quorrel
