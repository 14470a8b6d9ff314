#include "daily/TurnOnNotificationLogic.h"

#include "engine/core/Log.h"
#include "foundation/analytics/FrameworkTrackEvents.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/core/TavoTimer.h"
#include "foundation/data/DataMng.h"
#include "ui/UIHelp.h"

namespace Quorrel {

using Vastrel::Track::TrackEventMng;

void TurnOnNotificationLogic::Init() {
    TrackEventMng::Instance().AddEventListener(
        Vastrel::Track::TrackEventType::EnterForeground,
        Vastrel::Track::TrackListener::bind<&TurnOnNotificationLogic::OnEnterForeground>(this),
        TrackEventMng::Priority::Low);
    auto& other = DataMng::Instance().OtherData;
    other.IsRegisterNotification = true;
    other.Save();
    // A restart starts the minute again; the old timer must not fire into the new start.
    if (timer) timer->Cancel();
    isTimeUp = false;
    timer = Vastrel::TavoTimer::RegisterOnceTime(60.0f, [this] { isTimeUp = true; });
}

void TurnOnNotificationLogic::OnEnterForeground(Vastrel::Track::TrackEvent& e) {
    if (!dynamic_cast<Vastrel::Track::EnterForegroundTrackEvent*>(&e)) {
        engine::Log::error("TurnOnNotificationLogic OnEnterForeground Error Type:" + e.Type());
        return;
    }
}

void TurnOnNotificationLogic::Show() {
    UIHelp::Open("NotificationTurnOnUI");
    auto& other = DataMng::Instance().OtherData;
    other.TurnNotificationTipTime = Vastrel::DateTimeUtil::Now();
    other.Save();
}

void TurnOnNotificationLogic::OpenSettingNotification() {
    auto& setting = DataMng::Instance().SettingData;
    setting.SetNotification(true);
    setting.Save();
}

}  // namespace Quorrel
