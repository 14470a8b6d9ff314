/*
 * Fills one reward view: the kind picks a sprite from iconArray, and the count text is formatted
 * for the kind stored before it. Both update methods bind the child nodes first, so whichever of
 * them or awake runs first does the lookup.
 */
#include "events/RewardIconItem.h"

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/data/ItemType.h"
#include "level/HintLogic.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(RewardIconItem);

void RewardIconItem::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Component::configure(properties, context);
    // The current list is passed as the default, so a template without this property keeps the
    // built-in sprites.
    iconArray = properties.value("iconArray", iconArray);
}

std::vector<RewardIconItem*> RewardIconItem::inChildren(const engine::Node* parent) {
    std::vector<RewardIconItem*> icons;
    if (!parent) return icons;
    for (const auto& child : parent->children())
        if (auto* item = child->get<RewardIconItem>()) icons.push_back(item);
    return icons;
}

void RewardIconItem::awake() {
    bind();
}

void RewardIconItem::bind() {
    if (bound) return;
    // Set before the lookups, so a child that was not found is not searched for again.
    bound = true;
    icon = Vastrel::UI::UIBind::Get<engine::Image>(node(), "icon", "RewardIconItem");
    countText = Vastrel::UI::UIBind::Get<engine::Text>(node(), "countText", "RewardIconItem");
}

void RewardIconItem::updateIconByType(RewardType rewardType) {
    // Views are often filled while still hidden, before they have woken.
    bind();
    // Stored before the range check, so a kind without a sprite still decides how the count is
    // written.
    type = rewardType;
    const auto index = static_cast<size_t>(rewardType);
    if (icon && static_cast<int>(rewardType) >= 0 && index < iconArray.size())
        icon->sprite = iconArray[index];
}

void RewardIconItem::updateCount(int rewardCount) {
    bind();
    count = rewardCount;
    // Coins have no item kind; the count text treats every kind but the timed ones as pieces.
    if (countText)
        countText->setText(
            HintLogic::GetElementIconCountStr(rewardCount, static_cast<ItemType>(int(type) - 1)));
}

}  // namespace Quorrel
