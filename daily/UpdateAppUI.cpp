/*
 * Runs the update prompt. OnCreate finds the two buttons; Init wires them and asks UpdateAppLogic
 * for the kind of update, which decides whether the player may close the screen.
 */
#include "daily/UpdateAppUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "foundation/registry/LogicMng.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(UpdateAppUI);

using Vastrel::UI::UIBind;

namespace {

const char* nameOf(AppUpdateType type) {
    switch (type) {
        case AppUpdateType::ForceUpdate:
            return "ForceUpdate";
        case AppUpdateType::Update:
            return "Update";
        case AppUpdateType::None:
            // Leaves the switch for the return below, which also covers a value outside the
            // enumerators.
            break;
    }
    return "None";
}

}  // namespace

void UpdateAppUI::OnCreate() {
    BaseUI::OnCreate();
    CloseBtn = UIBind::Get<engine::Button>(node(), "CloseBtn", "UpdateAppUI");
    UpdateBtn = UIBind::Get<engine::Button>(node(), "UpdateBtn", "UpdateAppUI");
}

void UpdateAppUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    UIBind::Click(CloseBtn, [this] { run(Close(), "UpdateAppUI close"); });
    // The prompt stays open: the store page opens outside the game.
    UIBind::Click(UpdateBtn, [] { LogicMng::Instance().UpdateAppLogic.UpdateApp(); });
    const AppUpdateType type = LogicMng::Instance().UpdateAppLogic.GetUpdateType();
    engine::Log::info(std::string("GetUpdateType: ") + nameOf(type));
    // Set both ways, so a button hidden by an earlier Init shows again once the update is not
    // forced.
    if (CloseBtn) CloseBtn->node()->setActive(type != AppUpdateType::ForceUpdate);
}

}  // namespace Quorrel
