/*
 * Draws one ladder step into a row view. UpdateData receives the list's generic row, Init keeps it
 * in data and fills the number, outline and connecting line, then showState sets the badge and
 * marks and showReward the icon. The last two read data without a null check, so they rely on Init
 * having tested it. Taps go to itemAction with the view itself, from which the handler can read
 * the row.
 */
#include "events/CCProgressRewardItem.h"

#include <algorithm>

#include "engine/res/SpriteAtlas.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/RewardIconItem.h"
#include "ui/UIBind.h"
#include "ui/UIUtil2.h"

namespace Quorrel {

ENGINE_COMPONENT(CCProgressRewardItem);

using Vastrel::UI::UIBind;

namespace {
constexpr const char* kOwner = "CCProgressRewardItem";
}

void CCProgressRewardItem::configure(const nlohmann::json& properties,
                                     const engine::TemplateContext& context) {
    SVItem::configure(properties, context);
    rewardBox = properties.value("rewardBox", rewardBox);
    orderBgSprite = properties.value("orderBgSprite", orderBgSprite);
    // A colour missing from the properties keeps the default from the class.
    if (properties.contains("purpleOutline")) purpleOutline = engine::parseColor(properties["purpleOutline"]);
    if (properties.contains("greenOutline")) greenOutline = engine::parseColor(properties["greenOutline"]);
}

void CCProgressRewardItem::awake() {
    engine::Node* n = node();
    itemBtn = UIBind::Get<engine::Button>(n, "itemBtn", kOwner, false);
    reward = UIBind::Get<RewardIconItem>(n, "reward", kOwner);
    lockNode = UIBind::Child(n, "lockNode", kOwner);
    activeNode = UIBind::Child(n, "activeNode", kOwner);
    gotNode = UIBind::Child(n, "gotNode", kOwner);
    orderBg = UIBind::Get<engine::Image>(n, "orderBg", kOwner);
    orderText = UIBind::Get<engine::Text>(n, "orderText", kOwner);
    connectLine = UIBind::Child(n, "connectLine", kOwner);
}

void CCProgressRewardItem::UpdateData(const std::shared_ptr<SVData>& rowData) {
    // A row of another type casts to null; Init then stores the null and leaves the drawn parts as
    // they were.
    Init(std::dynamic_pointer_cast<CCProgressRewardItemData>(rowData));
}

void CCProgressRewardItem::Init(const std::shared_ptr<CCProgressRewardItemData>& rowData) {
    data = rowData;
    if (!data) return;
    if (orderText) {
        orderText->setText(std::to_string(data->order));
        if (auto* outline = orderText->node()->get<engine::Outline>())
            outline->effectColor = data->state == RewardStates::Got ? greenOutline : purpleOutline;
    }
    if (connectLine) connectLine->setActive(!data->isLast);
    // showState has to come first: it switches the reward node on or off, and showReward stops
    // when that node is off.
    showState();
    showReward();
    if (itemBtn)
        UIBind::Click(itemBtn, [this] {
            if (itemAction) itemAction(this);
        });
}

void CCProgressRewardItem::showState() {
    // The state doubles as the index into orderBgSprite, so the order of that list must match the
    // values of RewardStates. A state past its end keeps the present badge.
    const auto state = static_cast<size_t>(data->state);
    if (orderBg && state < orderBgSprite.size()) orderBg->sprite = orderBgSprite[state];
    if (lockNode) lockNode->setActive(data->state == RewardStates::Lock);
    if (activeNode) activeNode->setActive(data->state == RewardStates::Active);
    if (gotNode) gotNode->setActive(data->state == RewardStates::Got);
    if (reward) reward->node()->setActive(data->state != RewardStates::Got);
}

void CCProgressRewardItem::showReward() {
    if (!reward || !reward->node()->activeSelf() || data->rewardList.empty()) return;
    engine::Node* count = reward->countText ? reward->countText->node() : nullptr;
    if (data->rewardList.size() == 1) {
        reward->show(data->rewardList[0].type, data->rewardList[0].count);
        // The count is switched back on because a view that showed a box before has it hidden.
        if (count) count->setActive(true);
    } else {
        // boxType counts from 1 and is clamped to the list: with three pictures, 0 and 1 give
        // entry 0, 3 gives entry 2 and 5 also gives entry 2.
        if (reward->icon && !rewardBox.empty())
            reward->icon->sprite =
                rewardBox[std::clamp(data->boxType - 1, 0, static_cast<int>(rewardBox.size()) - 1)];
        if (count) count->setActive(false);
    }
    // The fit comes after the picture is chosen, and serves both the single icon and the box.
    if (reward->icon) UIUtil2::SetScaleImageSizeFitHeight(reward->icon, reward->icon->node());
}

}  // namespace Quorrel
