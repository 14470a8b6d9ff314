/*
 * Runs one reward box from its closed look to the coin flight. UpdateInfo sets data, look and
 * animation; a tap goes to OnClaim, which asks DCLogic for the coins. After a successful claim the
 * "Open" animation plays, update() watches for its end, and FlyCoin then starts the flight.
 * rewardCanClickAction brackets this: false at the claim, true when the flow ends.
 */
#include "daily/TimeMode_DCRewardWidget.h"

#include <string>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/CashBarType.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"

namespace Quorrel {

ENGINE_COMPONENT(TimeMode_DCRewardWidget);

using Vastrel::UI::UIBind;

namespace {
constexpr const char* kOwner = "TimeMode_DCRewardWidget";
}

void TimeMode_DCRewardWidget::configure(const nlohmann::json& properties,
                                        const engine::TemplateContext& context) {
    Component::configure(properties, context);
    // Each sprite falls back to its current value, so a template needs to name only those it
    // changes.
    closedSprite = properties.value("closedSprite", closedSprite);
    readySprite = properties.value("readySprite", readySprite);
    openSprite = properties.value("openSprite", openSprite);
}

void TimeMode_DCRewardWidget::awake() {
    RewardCashObj = UIBind::Child(node(), "RewardCashObj", kOwner);
    RewardCashTxt = UIBind::Get<engine::Text>(node(), "RewardCashTxt", kOwner);
    StarNumTxt = UIBind::Get<engine::Text>(node(), "StarNumTxt", kOwner);
    ClaimBtn = UIBind::Get<engine::Button>(node(), "ClaimBtn", kOwner);
    EffectObj = UIBind::Child(node(), "EffectObj", kOwner);
    animator = node()->get<engine::Animator>();
}

void TimeMode_DCRewardWidget::onEnable() {
    UIBind::Click(ClaimBtn, [this] { OnClaim(); });
}

void TimeMode_DCRewardWidget::update() {
    // The flight starts from code once the lid is open: a template binding that never fired
    // would leave every box deaf to taps.
    if (!opening || !animator) return;
    // Both tests are needed: until the animator reports "Open", the end of an earlier state must
    // not count as the lid being open.
    if (animator->currentStateName() != "Open" || !animator->currentStateEnded()) return;
    // Cleared before the flight starts, otherwise the next frame would start another one.
    opening = false;
    FlyCoin();
}

void TimeMode_DCRewardWidget::UpdateInfo(const DCRewardData& rewardData, Vastrel::DateTime d, int i) {
    RewardData = rewardData;
    date = d;
    idx = i;
    if (RewardCashTxt) RewardCashTxt->setText(std::to_string(rewardData.rewardCash));
    if (StarNumTxt) StarNumTxt->setText(std::to_string(rewardData.starNum));
    const bool claimable = rewardData.status == DCRewardStatus::CanClaim;
    // Picks a resting state for the status: claimed boxes stand open, claimable ones invite a tap,
    // the rest stay closed.
    if (animator)
        animator->play(rewardData.status == DCRewardStatus::Claimed ? "OpenStatus"
                       : claimable                                  ? "ReadyToClaim"
                                                                    : "ClosedStatus");
    showLook(rewardData.status);
    if (EffectObj) EffectObj->setActive(claimable);
    if (RewardCashObj) RewardCashObj->setActive(claimable);
    // Fresh data makes the box tappable again after a claim and clears any wait for the lid.
    canClick = true;
    opening = false;
}

void TimeMode_DCRewardWidget::HideReward() {
    // Hides the preview that a tap on a locked box brought up. A claimable box keeps its preview,
    // since there it is part of the normal look.
    if (RewardData.status == DCRewardStatus::CannotClaim && RewardCashObj) RewardCashObj->setActive(false);
}

void TimeMode_DCRewardWidget::OnClaim() {
    if (!canClick) return;
    // The returned amount decides success: above 0 the coins were granted, otherwise nothing was
    // claimed. The value stays in `cash` because the flight needs it after the lid animation.
    cash = LogicMng::Instance().DCLogic.ClaimMonthReward(date, idx);
    if (cash > 0) {
        // Sent before the animation begins, so the owner can block taps for the whole sequence.
        if (rewardCanClickAction) rewardCanClickAction(false);
        canClick = false;
        if (RewardCashObj) RewardCashObj->setActive(false);
        showLook(DCRewardStatus::Claimed);
        // Without an animator or an "Open" state, update() would never see the lid finish, so the
        // flight starts at once.
        if (animator && animator->hasState("Open")) {
            animator->play("Open");
            opening = true;
        } else {
            FlyCoin();
        }
    } else if (RewardData.status == DCRewardStatus::CannotClaim) {
        if (RewardCashObj) RewardCashObj->setActive(true);
        if (CoverBtn) CoverBtn->setActive(true);
    }
}

void TimeMode_DCRewardWidget::showLook(DCRewardStatus status) {
    // The picture sits on the claim button's own node, not on the widget's; without a button or
    // image the look stays unchanged.
    auto* image = ClaimBtn ? ClaimBtn->node()->get<engine::Image>() : nullptr;
    if (!image) return;
    image->sprite = status == DCRewardStatus::Claimed    ? openSprite
                    : status == DCRewardStatus::CanClaim ? readySprite
                                                         : closedSprite;
}

void TimeMode_DCRewardWidget::FlyCoin() {
    run(FlyCoinFlow(engine::Ref<TimeMode_DCRewardWidget>(this)), "DC box coin flight");
}

engine::Task<void> TimeMode_DCRewardWidget::FlyCoinFlow(engine::Ref<TimeMode_DCRewardWidget> self) {
    if (self->cash > 0) {
        auto fly = UIHelp::FlyCash(self->cash, true, CashBarType::WithPlusButton, self->EffectObj, 8);
        co_await fly;
    }
    // Also reached when there are no coins to fly, so the taps blocked at the claim are released
    // in that case too.
    if (self->rewardCanClickAction) self->rewardCanClickAction(true);
}

}  // namespace Quorrel
