#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "ui/CheckPopUpkCondition.h"
#include "ui/PopUpUIType.h"

namespace Vastrel {
class BaseEventParams;
namespace Track {
class TrackEvent;
}
}  // namespace Vastrel

namespace Quorrel {

class PopupOrderElement;

/// The pop-up queue: at the home screen, a level start, the next level and the return to the
/// foreground it shows the due pop-ups one at a time, in the order of that moment's column of
/// the "PopupOrder" table, and its pass ends once every screen it showed has closed.
class CheckPopupLogic {
  public:
    /// Registers the queue's listeners.
    void Init();
    /// "finishCloseUI" on the message bus and "EnterForeground" (Low) on the analytics bus.
    void RegisterEvents();
    /// Advances the running pass when one of the screens it waits for has been hidden.
    void FinishCloseUI(Vastrel::BaseEventParams* param);
    /// On the home screen, or in a level being played, runs a foreground pass (not awaited).
    void OnEnterForeground(Vastrel::Track::TrackEvent& e);
    /// One pass for the moment: queues and opens the first pop-up inside the call, completes
    /// once the pass is over; completes at once while another pass runs.
    engine::Task<bool> PopUpIfNeeded(CheckPopUpkCondition condition);
    /// Queues every due row of `allElements` (already in the moment's order).
    void AddPopUp(const std::vector<PopupOrderElement*>& allElements);
    /// Shows the next queued pop-up and waits for its screen.
    void ShowPopUpUI();
    /// While a pass runs, it also waits for that screen to close (a follow-up window).
    void WillPopUI(const std::string& uiName);
    /// Drops the rest of the running pass but the closing of `excludeWillPopName`.
    void TerminatePopUp(const std::string& excludeWillPopName);
    /// Ends a running pass at once, showing nothing more: for the in-process restart, which
    /// destroys the screens the pass waits for and empties the bus their closings would use.
    void EndPass();

    std::vector<PopUpUIType> popUpList;
    std::vector<std::string> willPopUpList;
    bool isFinished = true;

  private:
    /// The awaited closings are done: the next pop-up, or the end of the pass.
    void advance();
    bool removeOneWillPop(const std::string& uiName);
    engine::Task<void> waitForPassEnd();

    /// Counts the pass's advances, so a Show that already led to one is not judged again.
    unsigned advances = 0;
};

}  // namespace Quorrel
