#include "events/RewardIconItem.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(RewardIconItem);

namespace {
const char* spriteOf(RewardType type) {
    switch (type) {
        case RewardType::Cash:
            return "common/coin";
        case RewardType::Hint:
            return "common/item_hint";
        case RewardType::Grid:
            return "common/item_grid";
        case RewardType::Shuffle:
            return "common/item_shuffle";
        case RewardType::UnlimitedLife:
            return "common/item_unlimitedlife";
        case RewardType::DoubleScore:
            return "common/item_doublescore";
        default:
            return nullptr;
    }
}
}  // namespace

void RewardIconItem::awake() {
    icon = Vastrel::UI::UIBind::Get<engine::Image>(node(), "icon", "RewardIconItem");
    countText = Vastrel::UI::UIBind::Get<engine::Text>(node(), "countText", "RewardIconItem");
}

void RewardIconItem::updateIconByType(RewardType rewardType) {
    type = rewardType;
    if (const char* sprite = spriteOf(rewardType); sprite && icon) icon->sprite = sprite;
}

void RewardIconItem::updateCount(int rewardCount) {
    count = rewardCount;
    if (countText) {
        countText->setText(std::to_string(rewardCount));
        countText->node()->setActive(true);
    }
}

}  // namespace Quorrel
