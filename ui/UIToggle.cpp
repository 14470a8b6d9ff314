/*
 * Switches a tab between its two looks and passes clicks on to its owner. A click never changes
 * isSelected itself: it calls one of the two actions, and the owner answers through setSelect.
 */
#include "ui/UIToggle.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(UIToggle);

using Vastrel::UI::UIBind;

void UIToggle::awake() {
    btn = UIBind::Get<engine::Button>(node(), "btn", "UIToggle");
    unselectedBgNode = UIBind::Child(node(), "unselectedBgNode", "UIToggle", false);
    selectedBgNode = UIBind::Child(node(), "selectedBgNode", "UIToggle", false);
    unselectedNode = UIBind::Child(node(), "unselectedNode", "UIToggle", false);
    selectedNode = UIBind::Child(node(), "selectedNode", "UIToggle", false);
    if (btn) {
        // Clearing first keeps a repeated awake from adding a second handler, but it also drops
        // handlers others put on this button earlier.
        btn->onClick.removeAll();
        btn->onClick.add([this] { OnClick(); });
    }
}

void UIToggle::setSelect(bool selected, bool action) {
    isSelected = selected;
    updateSelected(action);
}

void UIToggle::updateSelected(bool) {
    // Each look node is optional, so a tab may have any subset of them.
    if (selectedNode) selectedNode->setActive(isSelected);
    if (selectedBgNode) selectedBgNode->setActive(isSelected);
    if (unselectedNode) unselectedNode->setActive(!isSelected);
    if (unselectedBgNode) unselectedBgNode->setActive(!isSelected);
}

void UIToggle::OnClick() {
    if (isSelected) {
        if (unselectAction) unselectAction();
    } else if (selectAction) {
        selectAction();
    }
}

}  // namespace Quorrel
