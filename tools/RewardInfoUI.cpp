/*
 * Drives a reward panel: OnCreate looks up the template's nodes by name and keeps plain pointers
 * to them, Init resets the panel for an opening, and showNewReward, hooked to the close button,
 * hides it and closes the screen. OnCreate has to run before Init, which uses the pointers it
 * stores.
 */
#include "tools/RewardInfoUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(RewardInfoUI);

using Vastrel::UI::UIBind;

namespace {
constexpr const char* kOwner = "RewardInfoUI";
}

void RewardInfoUI::OnCreate() {
    BaseUI::OnCreate();
    panelCanvasGroup = UIBind::Get<engine::CanvasGroup>(node(), "Panel", kOwner);
    closeBtn = UIBind::Get<engine::Button>(node(), "closeBtn", kOwner);
    collectNode = UIBind::Child(node(), "collectNode", kOwner);
    collectIcon = UIBind::Child(node(), "collectIcon", kOwner);
    collectText = UIBind::Get<engine::Text>(node(), "collectText", kOwner);
    btnNode = UIBind::Child(node(), "btnNode", kOwner);
    rewardNode = UIBind::Child(node(), "rewardNode", kOwner);
    rewardBox = UIBind::Child(node(), "rewardBox", kOwner);
}

void RewardInfoUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    UIBind::Click(closeBtn, [this] { showNewReward(); });
    newStep = -1;
    // Undoes the alpha of 0 that showNewReward leaves, or a screen opened again after a close
    // would stay transparent.
    if (panelCanvasGroup) panelCanvasGroup->setAlpha(1);
}

void RewardInfoUI::showNewReward() {
    if (panelCanvasGroup) panelCanvasGroup->setAlpha(0);
    if (!canClick) return;
    engine::Log::info("<color=green>RewardInfoUI-->showNewReward</color> " + std::to_string(newStep));
    run(Close(), "RewardInfoUI close");
}

}  // namespace Quorrel
