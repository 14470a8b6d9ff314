/*
 * Shows a small panel of reward icons at a given position and hides it again. Each showing asks
 * for as many icons as there are rewards, fills them in order, then places and activates the
 * panel.
 */
#include "events/RankItemsTip.h"

#include "engine/scene/Node.h"
#include "engine/ui/LayoutGroup.h"
#include "events/RewardIconItem.h"
#include "ui/UIBind.h"
#include "ui/UIUtil.h"

namespace Quorrel {

ENGINE_COMPONENT(RankItemsTip);

void RankItemsTip::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Component::configure(properties, context);
    rewardItem = properties.value("rewardItem", rewardItem);
}

void RankItemsTip::awake() {
    rewardRoot = Vastrel::UI::UIBind::Child(node(), "rewardRoot", "RankItemsTip");
}

void RankItemsTip::showItemsTips(const std::vector<RewardData>& rewards, engine::Vec2 worldPos) {
    // A tip shown for the first time may not have woken yet.
    if (!rewardRoot) awake();
    if (!rewardRoot) return;
    rewardList = Vastrel::UI::UIUtil::AddTItemInLayoutGroup<RewardIconItem>(rewardRoot, rewardItem,
                                                                            static_cast<int>(rewards.size()));
    // Both sizes bound the loop, so a different number of icons than rewards cannot index past
    // either list.
    for (size_t i = 0; i < rewardList.size() && i < rewards.size(); ++i)
        rewardList[i]->show(rewards[i].type, rewards[i].count);
    node()->setPosition(worldPos);
    node()->setActive(true);
    // Layout is forced last, when the icons are filled and the panel is active.
    engine::LayoutGroup::forceLayout();
}

void RankItemsTip::hideItemsTips() {
    node()->setActive(false);
}

}  // namespace Quorrel
