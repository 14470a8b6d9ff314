#include "ui/CheckPopupLogic.h"

#include "engine/core/Log.h"
#include "foundation/core/CallSpy.h"
#include "foundation/core/FinishCloseUIEvent.h"
#include "foundation/core/StandInAnswer.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "foundation/tracking/FrameworkTrackEvents.h"
#include "foundation/tracking/TrackEventMng.h"

namespace Quorrel {

using Vastrel::Track::TrackEventMng;

void CheckPopupLogic::Init() {
    RegisterEvents();
}

void CheckPopupLogic::RegisterEvents() {
    Vastrel::EventManager::TavoEventManager::Instance().RegisterEventMessage(
        TavoEventName::FinishCloseUI,
        Vastrel::EventManager::TavoEventHandle::bind<&CheckPopupLogic::FinishCloseUI>(this));
    TrackEventMng::Instance().AddEventListener(
        Vastrel::Track::TrackEventType::EnterForeground,
        Vastrel::Track::TrackListener::bind<&CheckPopupLogic::OnEnterForeground>(this),
        TrackEventMng::Priority::Low);
}

void CheckPopupLogic::FinishCloseUI(Vastrel::BaseEventParams* param) {
    if (!dynamic_cast<Vastrel::EventManager::FinishCloseUIEvent*>(param))
        engine::Log::error("CheckPopupLogic FinishCloseUI Fail");
}

void CheckPopupLogic::OnEnterForeground(Vastrel::Track::TrackEvent& e) {
    if (!dynamic_cast<Vastrel::Track::EnterForegroundTrackEvent*>(&e)) {
        engine::Log::error("CheckPopupLogic OnEnterForeground Error Type:" + e.Type());
        return;
    }
}

engine::Task<void> CheckPopupLogic::PopUpIfNeeded(CheckPopUpkCondition /*condition*/) {
    Vastrel::CallSpy::Record("CheckPopupLogic::PopUpIfNeeded");
    auto pass = Vastrel::DoneNextFrame();
    co_await pass;
}

void CheckPopupLogic::WillPopUI(const std::string& uiName) {
    Vastrel::CallSpy::Record("CheckPopupLogic::WillPopUI " + uiName);
}

void CheckPopupLogic::TerminatePopUp(const std::string& uiName) {
    Vastrel::CallSpy::Record("CheckPopupLogic::TerminatePopUp " + uiName);
}

}  // namespace Quorrel
