/*
 * Asks for the reminders to be switched on and passes a yes to TurnOnNotificationLogic, which
 * saves the setting and may open the guide screen. The close button only closes and leaves the
 * setting untouched.
 */
#include "daily/NotificationTurnOnUI.h"

#include "engine/ui/Button.h"
#include "foundation/registry/LogicMng.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(NotificationTurnOnUI);

using Vastrel::UI::UIBind;

void NotificationTurnOnUI::OnCreate() {
    BaseUI::OnCreate();
    SureBtn = UIBind::Get<engine::Button>(node(), "SureBtn", "NotificationTurnOnUI");
    CloseBtn = UIBind::Get<engine::Button>(node(), "CloseBtn", "NotificationTurnOnUI");
}

void NotificationTurnOnUI::RegisterEventMessage() {
    UIBind::Click(SureBtn, [this] { OnSure(); });
    UIBind::Click(CloseBtn, [this] { run(Close(), "NotificationTurnOnUI close"); });
}

void NotificationTurnOnUI::OnSure() {
    auto& logic = LogicMng::Instance().TurnOnNotificationLogic;
    // Announced before this screen starts to close. OpenSettingNotification tests the same
    // condition again before it opens the guide.
    if (logic.IsNeedToShowNotificationGuideUI())
        LogicMng::Instance().CheckPopupLogic.WillPopUI("NotificationGuideUI");
    run(Close(), "NotificationTurnOnUI close");
    logic.OpenSettingNotification();
}

}  // namespace Quorrel
