/*
 * Keeps the saved reminder setting in line with the system permission and runs the prompt to
 * switch it back on. Init starts two triggers, the return to the foreground and a one-shot timer,
 * and both end in UpdateSettingNotification. The prompt side is IsNeedToShow, then Show, and after
 * a yes OpenSettingNotification. State is shared through SettingData and OtherData, saved after
 * each change.
 */
#include "daily/TurnOnNotificationLogic.h"

#include "daily/Notification.h"
#include "engine/core/Log.h"
#include "foundation/analytics/FrameworkTrackEvents.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/TavoTimer.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "ui/UIHelp.h"

namespace Quorrel {

using Vastrel::Track::TrackEventMng;

void TurnOnNotificationLogic::Init() {
    TrackEventMng::Instance().AddEventListener(
        Vastrel::Track::TrackEventType::EnterForeground,
        Vastrel::Track::TrackListener::bind<&TurnOnNotificationLogic::OnEnterForeground>(this),
        TrackEventMng::Priority::Low);
    RegisterForNotification();
    // A restart starts the minute again; the old timer must not fire into the new start.
    if (timer) timer->Cancel();
    timer = Vastrel::TavoTimer::RegisterOnceTime(60.0f, [this] { UpdateSettingNotification(); });
}

void TurnOnNotificationLogic::OnEnterForeground(Vastrel::Track::TrackEvent& e) {
    // The listener receives the base event type, so an event of another class is logged and
    // ignored.
    if (!dynamic_cast<Vastrel::Track::EnterForegroundTrackEvent*>(&e)) {
        engine::Log::error("TurnOnNotificationLogic OnEnterForeground Error Type:" + e.Type());
        return;
    }
    UpdateSettingNotification();
}

void TurnOnNotificationLogic::UpdateSettingNotification() {
    // Works in one direction only: a missing permission switches the setting off, but a granted
    // one does not switch it on, which leaves the player's own choice alone.
    if (Vastrel::Notification::IsEnabled()) return;
    auto& setting = DataMng::Instance().SettingData;
    setting.SetNotification(false);
    setting.Save();
}

void TurnOnNotificationLogic::RegisterForNotification() {
    Vastrel::Notification::Register();
    auto& other = DataMng::Instance().OtherData;
    // Records that the request was made, not that it was granted.
    other.IsRegisterNotification = true;
    other.Save();
}

bool TurnOnNotificationLogic::IsNeedToShow() const {
    const auto& data = DataMng::Instance();
    // A player who was never asked, or who has the reminders on, gets no prompt.
    if (!data.OtherData.IsRegisterNotification || data.SettingData.Notification()) return false;
    // Instants on the epoch scale, so a change of the zone offset does not bend the 72 hours.
    const int64_t since = Vastrel::DateTimeUtil::GetTimeStamp(Vastrel::DateTimeUtil::Now()) -
                          Vastrel::DateTimeUtil::GetTimeStamp(data.OtherData.TurnNotificationTipTime);
    return since >= GameConfig::TurnOnNotificationInterval;
}

void TurnOnNotificationLogic::Show() {
    UIHelp::Open("NotificationTurnOnUI");
    auto& other = DataMng::Instance().OtherData;
    // Stamped on opening, whatever the player answers, so dismissing the prompt starts the waiting
    // time as well.
    other.TurnNotificationTipTime = Vastrel::DateTimeUtil::Now();
    other.Save();
}

bool TurnOnNotificationLogic::IsNeedToShowNotificationGuideUI() const {
    return Vastrel::Util::GetIapProvider() == Vastrel::IapProvider::Apple &&
           !Vastrel::Notification::IsEnabled();
}

void TurnOnNotificationLogic::OpenSettingNotification() {
    auto& setting = DataMng::Instance().SettingData;
    // Saved before the system permission is checked. If the app is still blocked at the next
    // return to the foreground, UpdateSettingNotification switches it off again.
    setting.SetNotification(true);
    setting.Save();
    // On other stores, or with the permission in place, saving the setting is all there is to do.
    if (!IsNeedToShowNotificationGuideUI()) return;
    if (!DataMng::Instance().OtherData.IsRegisterNotification) RegisterForNotification();
    UIHelp::Open("NotificationGuideUI");
}

}  // namespace Quorrel
