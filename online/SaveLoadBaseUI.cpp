/*
 * Closes a screen after running its optional action, and pairs the waiting overlay with a server
 * call: opened before the wait, closed after a result or an exception.
 */
#include "online/SaveLoadBaseUI.h"

#include "ui/UIHelp.h"

namespace Quorrel {

void SaveLoadBaseUI::closeUI() {
    canClick = false;
    if (closeAction) closeAction();
    Close().detach("closeUI " + uiName);
}

engine::Task<bool> SaveLoadBaseUI::BehindWaiting(engine::Task<bool> task) {
    UIHelp::OpenWaiting();
    bool answer = false;
    try {
        answer = co_await task;
    } catch (...) {
        UIHelp::CloseWaiting();
        throw;
    }
    UIHelp::CloseWaiting();
    co_return answer;
}

}  // namespace Quorrel
