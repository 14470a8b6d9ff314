/*
 * Swaps the panel's look between pointer down and pointer up, using three parts that awake looks
 * up by name.
 */
#include "ui/HoldPanel.h"

#include "engine/scene/Node.h"
#include "engine/ui/CanvasGroup.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(HoldPanel);

using Vastrel::UI::UIBind;

void HoldPanel::awake() {
    NodeObj = UIBind::Get<engine::CanvasGroup>(node(), "NodeObj", "HoldPanel");
    MaskObj = UIBind::Get<engine::CanvasGroup>(node(), "MaskObj", "HoldPanel");
    ButtonPanel = UIBind::Child(node(), "ButtonPanel", "HoldPanel");
}

// The content and the mask change only in alpha and stay active, while the buttons are
// deactivated; a part that was not found is skipped.
void HoldPanel::onPointerDown(engine::PointerEventData&) {
    if (NodeObj) NodeObj->setAlpha(0);
    if (MaskObj) MaskObj->setAlpha(1);
    if (ButtonPanel) ButtonPanel->setActive(false);
}

void HoldPanel::onPointerUp(engine::PointerEventData&) {
    if (NodeObj) NodeObj->setAlpha(1);
    if (MaskObj) MaskObj->setAlpha(0);
    if (ButtonPanel) ButtonPanel->setActive(true);
}

}  // namespace Quorrel
