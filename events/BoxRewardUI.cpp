/*
 * Shows an opened reward box and lets the player claim it. OnCreate finds the parts, Init hooks
 * the button, and initView fills the picture, caption and reward cells before it starts the
 * opening animation. Two flags gate the claim: isAnimFinished holds it back until the animation
 * ends, and canClick lets it through once. The claim then flies the coins, closes the window and
 * runs closeAction, in that order.
 */
#include "events/BoxRewardUI.h"

#include <utility>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/RewardIconItem.h"
#include "foundation/core/AsyncHelp.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"

namespace Quorrel {

ENGINE_COMPONENT(BoxRewardUI);

using Vastrel::UI::UIBind;

void BoxRewardUI::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    BaseUI::configure(properties, context);
    iconArray = properties.value("iconArray", iconArray);
}

void BoxRewardUI::OnCreate() {
    BaseUI::OnCreate();
    engine::Node* n = node();
    desTextArray.clear();
    if (engine::Node* texts = UIBind::Child(n, "desTextArray", "BoxRewardUI"))
        for (const auto& child : texts->children())
            if (auto* text = child->get<engine::Text>()) desTextArray.push_back(text);
    rewardList = RewardIconItem::inChildren(UIBind::Child(n, "rewardList", "BoxRewardUI"));
    rewardBox = UIBind::Get<engine::Image>(n, "rewardBox", "BoxRewardUI", false);
    anim = UIBind::Get<engine::Animator>(n, "anim", "BoxRewardUI");
    closeBtn = UIBind::Get<engine::Button>(n, "closeBtn", "BoxRewardUI");
}

void BoxRewardUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    UIBind::Click(closeBtn, [this] { onClaimClick(); });
}

void BoxRewardUI::initView(int rank, const std::vector<RewardData>& rewards) {
    // Rank 1 takes entry 0. A rank outside the list leaves the picture as it was, whereas the
    // caption loop below then hides each caption without a match.
    if (rewardBox && rank >= 1 && rank - 1 < static_cast<int>(iconArray.size()))
        rewardBox->sprite = iconArray[rank - 1];
    for (size_t i = 0; i < desTextArray.size(); ++i)
        desTextArray[i]->node()->setActive(static_cast<int>(i) == rank - 1);
    // Cells beyond the rewards are hidden but keep their old type and count; rewards beyond the
    // cells are not shown.
    for (size_t j = 0; j < rewardList.size(); ++j) {
        rewardList[j]->node()->setActive(j < rewards.size());
        if (j < rewards.size()) rewardList[j]->show(rewards[j].type, rewards[j].count);
    }
    showReward(static_cast<int>(rewards.size()));
}

void BoxRewardUI::showReward(int count) {
    run(ShowFlow(engine::Ref<BoxRewardUI>(this), count), "BoxRewardUI opening");
}

engine::Task<void> BoxRewardUI::ShowFlow(engine::Ref<BoxRewardUI> self, int count) {
    self->isAnimFinished = false;
    // An odd count such as 3 plays "boxRewardShow", an even one such as 4 plays "boxRewardShow4".
    // Without an animator the claim is open at once.
    if (self->anim)
        co_await Vastrel::AsyncHelp::PlayAnim(engine::Ref<engine::Animator>(self->anim),
                                              count % 2 == 1 ? "boxRewardShow" : "boxRewardShow4");
    self->isAnimFinished = true;
}

void BoxRewardUI::onClaimClick() {
    if (!canClick || !isAnimFinished) return;
    canClick = false;
    run(ClaimFlow(engine::Ref<BoxRewardUI>(this)), "BoxRewardUI claim");
}

engine::Task<void> BoxRewardUI::ClaimFlow(engine::Ref<BoxRewardUI> self) {
    // The loop walks a copy, because the coroutine suspends during each flight and a change to
    // rewardList meanwhile would break the iteration.
    for (RewardIconItem* item : std::vector<RewardIconItem*>(self->rewardList)) {
        // Hidden cells are skipped since they may still carry the coins of an earlier fill.
        if (!item->node()->activeSelf() || item->type != RewardType::Cash || item->count <= 0) continue;
        co_await UIHelp::FlyCash(item->count, false, CashBarType::WithPlusButton, item->node(), 8);
    }
    co_await self->Close();
    // The callback is taken out of the member before it runs, so it cannot run a second time.
    if (auto action = std::exchange(self->closeAction, nullptr)) action();
}

}  // namespace Quorrel
