/*
 * Keeps one tab selected by giving each child UIToggle a selectAction that leads back to
 * setSelectToggle, which redraws the tabs before reporting the index.
 */
#include "ui/UIToggleGroup.h"

#include "engine/scene/Node.h"
#include "ui/UIToggle.h"

namespace Quorrel {

ENGINE_COMPONENT(UIToggleGroup);

void UIToggleGroup::awake() {
    toggleList.clear();
    for (const auto& child : node()->children())
        if (auto* toggle = child->get<UIToggle>()) toggleList.push_back(toggle);
    // The index is captured by value, so toggleList must keep its order after awake.
    for (size_t i = 0; i < toggleList.size(); ++i)
        toggleList[i]->selectAction = [this, i] { setSelectToggle(static_cast<int>(i), true); };
}

void UIToggleGroup::setSelectToggle(int index, bool action) {
    if (!isEnabled) return;
    updateTogglesGroup(index);
    if (action && selectAction) selectAction(index);
}

void UIToggleGroup::updateTogglesGroup(int index) {
    for (size_t i = 0; i < toggleList.size(); ++i)
        toggleList[i]->setSelect(static_cast<int>(i) == index, false);
}

}  // namespace Quorrel
