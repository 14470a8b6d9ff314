#include "events/CollectRewardBarWidget.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(CollectRewardBarWidget);

void CollectRewardBarWidget::awake() {
    rootNode = Vastrel::UI::UIBind::Child(node(), "rootNode", "CollectRewardBarWidget");
    button = Vastrel::UI::UIBind::Get<engine::Button>(node(), "rootNode", "CollectRewardBarWidget", false);
    if (button) {
        button->onClick.removeAll();
        button->onClick.add([this] {
            if (barAction) barAction();
        });
    }
}

void CollectRewardBarWidget::initView() {
    if (rootNode) {
        rootNode->setLocalScale(0);
        rootNode->setActive(false);
    }
    isAnimFinished = true;
}

void CollectRewardBarWidget::updateBarBg(int index) {
    if (!rootNode) return;
    for (int i = 0; engine::Node* bg = rootNode->find("bg" + std::to_string(i)); ++i)
        bg->setActive(i == index);
}

}  // namespace Quorrel
