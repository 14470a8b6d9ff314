/*
 * Binds the announcement's one button, whose click passes this screen to DCPopUpGo under its own
 * name; no close button is bound here.
 */
#include "daily/DCUnlockUI.h"

#include "daily/DCPopUpGo.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(DCUnlockUI);

using Vastrel::UI::UIBind;

void DCUnlockUI::OnCreate() {
    BaseUI::OnCreate();
    GoBtn = UIBind::Get<engine::Button>(node(), "GoBtn", "DCUnlockUI");
}

void DCUnlockUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    Init();
}

void DCUnlockUI::Init() {
    UIBind::Click(GoBtn, [this] { OnGo(); });
}

void DCUnlockUI::OnGo() {
    DCPopUpGo(*this, "DCUnlockUI");
}

}  // namespace Quorrel
