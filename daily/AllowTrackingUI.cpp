/*
 * Runs the pre-prompt from its two buttons. An OK saves the consent and sends the system request;
 * where the device asks, the screen stays open and a waiting task closes it once there is an
 * answer, otherwise it closes at once. Both buttons and the task share canClick, so whichever
 * decides first shuts out the others.
 */
#include "daily/AllowTrackingUI.h"

#include "daily/IOS14ATT.h"
#include "engine/ui/Button.h"
#include "events/RewardIconItem.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/data/DataMng.h"
#include "ui/UIBind.h"
#include "ui/UIUtil.h"

namespace Quorrel {

ENGINE_COMPONENT(AllowTrackingUI);

using Vastrel::UI::UIBind;

std::vector<RewardIconItem*> ShowTrackingRewards(engine::Node* root) {
    if (!root) return {};
    const auto& rewards = GameConfig::trackingRewardList;
    auto items =
        Vastrel::UI::UIUtil::AddChildrenInLayoutGroup<RewardIconItem>(root, static_cast<int>(rewards.size()));
    // Bounded by both lists, and an empty slot is skipped without shifting the rewards after it.
    for (size_t i = 0; i < items.size() && i < rewards.size(); ++i)
        if (items[i]) items[i]->show(rewards[i].type, rewards[i].count);
    return items;
}

void AllowTrackingUI::OnCreate() {
    BaseUI::OnCreate();
    okBtn = UIBind::Get<engine::Button>(node(), "okBtn", "AllowTrackingUI");
    closeBtn = UIBind::Get<engine::Button>(node(), "closeBtn", "AllowTrackingUI");
    itemRoot = UIBind::Child(node(), "itemRoot", "AllowTrackingUI");
    UIBind::Click(okBtn, [this] { OnOk(); });
    UIBind::Click(closeBtn, [this] { OnClose(); });
}

void AllowTrackingUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    SetInteractable(true);
    isUIPause = false;
    // A closing screen leaves this false, so each Init has to open it again.
    canClick = true;
    itemList = ShowTrackingRewards(itemRoot);
}

void AllowTrackingUI::OnOk() {
    if (!canClick) return;
    canClick = false;
    auto& player = DataMng::Instance().PlayerData;
    player.HasSetTracking = true;
    player.Save();
    IOS14ATT::RequestTrackingAuthorizationByNotification();
    if (IOS14ATT::GetNeedIOS14ATT()) {
        // Taps are allowed again while the system asks. Another OK repeats the request, but
        // awaitingAnswer keeps it from starting a second wait.
        canClick = true;
        if (!awaitingAnswer) {
            awaitingAnswer = true;
            run(AwaitAnswer(engine::Ref<AllowTrackingUI>(this)), "AllowTrackingUI answer");
        }
        return;
    }
    if (okAction) okAction();
    run(Close(), "AllowTrackingUI close");
}

// Static and holding a Ref, because the screen may be destroyed during the wait. A refusal ends
// the wait as a grant does.
engine::Task<void> AllowTrackingUI::AwaitAnswer(engine::Ref<AllowTrackingUI> self) {
    co_await Vastrel::AsyncHelp::WaitUntil([] { return IOS14ATT::AuthorizationStatus() != 0; });
    if (!self) co_return;
    self->awaitingAnswer = false;
    // A close tapped meanwhile has already decided.
    if (!self->canClick || !self->node()->activeInHierarchy()) co_return;
    self->canClick = false;
    if (self->okAction) self->okAction();
    self->run(self->Close(), "AllowTrackingUI close");
}

void AllowTrackingUI::OnClose() {
    if (!canClick) return;
    canClick = false;
    auto& player = DataMng::Instance().PlayerData;
    // Closing after an earlier OK withdraws the consent, so the reward check fails even if the
    // system grants.
    player.HasSetTracking = false;
    player.Save();
    if (closeAction) closeAction();
    run(Close(), "AllowTrackingUI close");
}

}  // namespace Quorrel
