#pragma once

#include <string>

#include "engine/core/Task.h"
#include "ui/CheckPopUpkCondition.h"

namespace Vastrel {
class BaseEventParams;
namespace Track {
class TrackEvent;
}
}  // namespace Vastrel

namespace Quorrel {

/// The pop-up queue: one pass over the "PopupOrder" table at the home screen, level start, next
/// level and return to the foreground. The passes are not built yet: a pass shows nothing and
/// completes on the next frame.
class CheckPopupLogic {
  public:
    /// Registers the queue's listeners.
    void Init();
    /// "finishCloseUI" on the message bus and "EnterForeground" (Low) on the analytics bus.
    void RegisterEvents();
    void FinishCloseUI(Vastrel::BaseEventParams* param);
    void OnEnterForeground(Vastrel::Track::TrackEvent& e);
    /// One pass for the moment.
    engine::Task<void> PopUpIfNeeded(CheckPopUpkCondition condition);
    /// One more window for the running pass to wait for.
    void WillPopUI(const std::string& uiName);
    /// Drops the rest of the running pass but that window.
    void TerminatePopUp(const std::string& uiName);
};

}  // namespace Quorrel
