/*
 * Finds two buttons by node name and gives both the same action, closing the screen.
 * RegisterEventMessage uses the pointers that OnCreate stores, so OnCreate has to run first.
 */
#include "daily/NotificationGuideUI.h"

#include "engine/ui/Button.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(NotificationGuideUI);

using Vastrel::UI::UIBind;

void NotificationGuideUI::OnCreate() {
    BaseUI::OnCreate();
    ContinueBtn = UIBind::Get<engine::Button>(node(), "ContinueBtn", "NotificationGuideUI");
    CloseBtn = UIBind::Get<engine::Button>(node(), "CloseBtn", "NotificationGuideUI");
}

void NotificationGuideUI::RegisterEventMessage() {
    for (engine::Button* button : {ContinueBtn, CloseBtn})
        UIBind::Click(button, [this] { run(Close(), "NotificationGuideUI close"); });
}

}  // namespace Quorrel
