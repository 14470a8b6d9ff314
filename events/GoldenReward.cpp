/*
 * Plays the overlay's timed sequences as coroutines that start tweens and then wait out the same
 * durations. showCollect flies a points badge to a given position. showGetReward and
 * showGetRewards put a step's rewards on a dimmed panel: beginReward resets the shared state, the
 * flow fills the panel, and readyForClose lets the player close it. The close tap starts
 * NextRewardFlow, which uses the newStep and newPos saved by beginReward to fly the following
 * step's reward back. canClick gates the tap, and newRewardAnimFinished stays false from
 * beginReward until that last flight has landed or been skipped.
 */
#include "events/GoldenReward.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Wait.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "events/RewardIconItem.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/AudioMng.h"
#include "foundation/registry/LogicMng.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIUtil2.h"

namespace Quorrel {

ENGINE_COMPONENT(GoldenReward);

using Vastrel::AsyncHelp;
using Vastrel::UI::UIBind;

namespace {
constexpr const char* kOwner = "GoldenReward";
// Added to the sorting order of the host's canvas: a host at 10 puts the overlay at 15, and
// without a host canvas it gets 5.
constexpr int kAboveHost = 5;

// Tween targets are local positions, so a world point has to pass through the parent of the node
// that will move. Without a space the point comes back unchanged.
engine::Vec2 toLocal(engine::Node* space, engine::Vec2 world) {
    return space ? space->worldToLocal().apply(world) : world;
}

// Box types count from 1 and are clamped to the list: with three sprites, type 2 gives index 1,
// type 0 gives index 0 and type 7 gives index 2. The static empty string keeps the returned
// reference valid when the list is empty.
const std::string& boxSprite(const std::vector<std::string>& sprites, int boxType) {
    static const std::string none;
    if (sprites.empty()) return none;
    return sprites[std::clamp(boxType - 1, 0, static_cast<int>(sprites.size()) - 1)];
}

void fitHeight(RewardIconItem* item) {
    if (item && item->icon) UIUtil2::SetScaleImageSizeFitHeight(item->icon, item->icon->node());
}
}  // namespace

// Each lookup passes the present value as its default, so a key left out of the template keeps the
// value set in the header.
void GoldenReward::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Component::configure(properties, context);
    rewardBox = properties.value("rewardBox", rewardBox);
    rewardNewBox = properties.value("rewardNewBox", rewardNewBox);
    panelAlpha = properties.value("panelAlpha", panelAlpha);
}

void GoldenReward::awake() {
    engine::Node* n = node();
    view = UIBind::Child(n, "view", kOwner);
    panelCanvasGroup = UIBind::Get<engine::CanvasGroup>(n, "panelCanvasGroup", kOwner);
    collectPanelCanvasGroup = UIBind::Get<engine::CanvasGroup>(n, "collectPanelCanvasGroup", kOwner);
    anim = UIBind::Get<engine::Animator>(n, "anim", kOwner);
    collectNode = UIBind::Child(n, "collectNode", kOwner);
    collectIcon = UIBind::Get<engine::Image>(n, "collectIcon", kOwner);
    collectText = UIBind::Get<engine::Text>(n, "collectText", kOwner);
    doubleCollectText = UIBind::Get<engine::Text>(n, "doubleCollectText", kOwner);
    doubleAnim = UIBind::Get<engine::Animator>(n, "doubleAnim", kOwner);
    btnNode = UIBind::Child(n, "btnNode", kOwner);
    closeBtn = UIBind::Get<engine::Button>(n, "closeBtn", kOwner);
    rewardNode = UIBind::Child(n, "rewardNode", kOwner);
    reward = UIBind::Get<RewardIconItem>(n, "reward", kOwner);
    rewardCtrlPos = UIBind::Child(n, "rewardCtrlPos", kOwner);
    rewardsNode = UIBind::Child(n, "rewardsNode", kOwner);
    rewardArray = RewardIconItem::inChildren(UIBind::Child(n, "rewardArray", kOwner));
    rewardBoxNode = UIBind::Child(n, "rewardBoxNode", kOwner);
    rewardBoxIcon = UIBind::Get<engine::Image>(n, "rewardBoxIcon", kOwner);
    rewardBoxImage = UIBind::Get<engine::Image>(n, "rewardBoxImage", kOwner);
    rewardBoxAnim = UIBind::Get<engine::Animator>(n, "rewardBoxAnim", kOwner);
    rewardBoxList = RewardIconItem::inChildren(UIBind::Child(n, "rewardBoxList", kOwner));
    UIBind::Click(closeBtn, [this] { onCloseClick(); });
}

void GoldenReward::showView() {
    // Drawn above the whole screen that hosts the bar, whatever order the screen has now.
    if (auto* canvas = node()->get<engine::Canvas>()) {
        // The search for a canvas starts at the parent, because starting at this node would find
        // the overlay's own canvas and raise it above itself.
        engine::Node* host = node()->parent();
        auto* below = host ? host->getInParent<engine::Canvas>() : nullptr;
        canvas->overrideSorting = true;
        canvas->sortingOrder = (below ? below->sortingOrder : 0) + kAboveHost;
    }
    if (view) view->setActive(true);
}

// Changes visibility only: running tweens and tasks go on, which is why stopAll deals with those
// separately.
void GoldenReward::hideView() {
    if (view) view->setActive(false);
    if (panelCanvasGroup) panelCanvasGroup->setAlpha(0);
    if (collectPanelCanvasGroup) collectPanelCanvasGroup->setAlpha(0);
}

bool GoldenReward::isShown() const {
    return view && view->activeSelf();
}

// These are the nodes the flows hand to the tween helpers: the badge, the reward card, the closed
// box's frame and the count text. A newly tweened node belongs in this list too, or its tween
// would keep moving it after stopAll.
void GoldenReward::stopTweens() {
    for (engine::Node* item :
         {collectNode, rewardNode, rewardBoxIcon ? rewardBoxIcon->node()->parent() : nullptr,
          reward && reward->countText ? reward->countText->node() : nullptr})
        if (item) engine::Tweens::kill(item);
}

// nextTask is the sequence this object holds itself; the tasks returned by showCollect,
// showGetReward and showGetRewards are in their callers' hands.
void GoldenReward::stopAll() {
    nextTask.reset();
    stopTweens();
    hideView();
}

// Keeps the four content panels mutually exclusive: the one equal to item is switched on and the
// others off. A null item switches them all off.
void GoldenReward::setNodeActive(GoldenReward* self, engine::Node* item) {
    for (engine::Node* n : {self->collectNode, self->rewardNode, self->rewardsNode, self->rewardBoxNode})
        if (n) n->setActive(n == item);
}

// The start scale is set at once, not after the delay, so the node rests at `from` until the tween
// begins.
void GoldenReward::scaleFromTo(engine::Node* item, float from, float to, float delay, float time) {
    if (!item) return;
    item->setLocalScale(from);
    engine::Tweens::scale(item, to, time).setDelay(delay);
}

// Swapping the thirds bows the curve to the other side of the straight line. From (0, 0) toward
// (3, 3) the point is (2, 1), or (1, 2) with reverse.
engine::Vec2 GoldenReward::bendPoint(engine::Vec2 from, engine::Vec2 ctrl, bool reverse) {
    const float xPart = reverse ? 1.0f / 3 : 2.0f / 3;
    const float yPart = reverse ? 2.0f / 3 : 1.0f / 3;
    return {from.x + (ctrl.x - from.x) * xPart, from.y + (ctrl.y - from.y) * yPart};
}

// The path lists no start point; it begins where the item stands, so the position is set first.
// All points must be in the space of the item's parent.
void GoldenReward::flyItemFromToTo(engine::Node* item, engine::Vec2 from, engine::Vec2 ctrl, engine::Vec2 to,
                                   float scale, float time, bool reverse) {
    if (!item) return;
    item->setLocalPosition(from);
    engine::Tweens::path(item, {bendPoint(from, ctrl, reverse), ctrl, to}, time, 10).onComplete([] {
        if (auto* audio = Vastrel::AudioMng::Instance()) audio->PlaySound("coin", 0.02f);
    });
    // Runs alongside the path for the same time and starts from the scale the item has now, so
    // callers set that beforehand.
    engine::Tweens::scale(item, scale, time);
}

// With no control point the bend is taken toward the destination itself. From (300, -600) to (0,
// 0) with reverse it is (200, -200), so the item covers more of its height first and then swings
// in sideways.
void GoldenReward::flyItemFromTo(engine::Node* item, engine::Vec2 from, engine::Vec2 to, float scale,
                                 float time, bool reverse) {
    if (!item) return;
    item->setLocalPosition(from);
    engine::Tweens::path(item, {bendPoint(from, to, reverse), to}, time, 10).onComplete([] {
        if (auto* audio = Vastrel::AudioMng::Instance()) audio->PlaySound("coin", 0.02f);
    });
    engine::Tweens::scale(item, scale, time);
}

// Completes after two frames plus the state's length, which is looked up after those frames.
// Without an animator it completes at once, so a sequence simply skips that stage. The name is
// taken by value because the coroutine reads it again after suspending.
engine::Task<void> GoldenReward::WaitState(engine::Ref<engine::Animator> animator, std::string state) {
    if (!animator) co_return;
    animator->play(state);
    co_await engine::nextFrame();
    co_await engine::nextFrame();
    co_await AsyncHelp::Delay(UIUtil2::getAnimStateLength(animator.get(), state));
}

engine::Task<void> GoldenReward::showCollect(int count, int doubleCount, engine::Vec2 pos,
                                             engine::Vec2 ctrlPos, std::string sprite) {
    return CollectFlow(engine::Ref<GoldenReward>(this), count, doubleCount, pos, ctrlPos, std::move(sprite));
}

// With the header's timings the badge grows from 0 to 3 in 0.33 s, rests 0.13 s, shrinks to 2 in
// 0.22 s and flies to the bar in 0.45 s while shrinking to 1.1. The animator waits come on top of
// that.
engine::Task<void> GoldenReward::CollectFlow(engine::Ref<GoldenReward> self, int count, int doubleCount,
                                             engine::Vec2 pos, engine::Vec2 ctrlPos, std::string sprite) {
    // Close taps are ignored from here on; readyForClose is what accepts them again.
    self->canClick = false;
    if (self->collectIcon && !sprite.empty()) self->collectIcon->sprite = sprite;
    self->showView();
    // With no points to show, the view that was just opened is closed again before any tween
    // starts.
    if (doubleCount <= 0) {
        self->hideView();
        co_return;
    }
    if (self->collectPanelCanvasGroup) self->collectPanelCanvasGroup->setAlpha(self->panelAlpha);
    if (self->panelCanvasGroup) self->panelCanvasGroup->setAlpha(0);
    engine::Node* badge = self->collectNode;
    if (!badge) co_return;
    badge->setLocalPosition({0, 0});
    badge->setLocalScale(0);
    const engine::Vec2 ctrl = toLocal(badge->parent(), ctrlPos);
    const engine::Vec2 target = toLocal(badge->parent(), pos);
    if (self->collectText) self->collectText->setText("+" + std::to_string(count));
    if (self->doubleCollectText) self->doubleCollectText->setText("+" + std::to_string(doubleCount));
    // The frame around the icon is switched off at the end of each flight, so it has to be
    // switched on again for the next one.
    engine::Node* frame = self->collectIcon ? self->collectIcon->node()->parent() : nullptr;
    if (frame) frame->setActive(true);
    setNodeActive(self.get(), badge);
    if (self->btnNode) self->btnNode->setActive(false);

    scaleFromTo(badge, 0, self->cScale[0], 0, self->collectScale1Time);
    co_await AsyncHelp::Delay(self->collectScale1Time);
    // The pause is the tween's own delay, so the wait below has to cover both parts: 0.13 + 0.22 =
    // 0.35 s.
    scaleFromTo(badge, self->cScale[0], self->cScale[1], self->collectDelayTime, self->collectScale2Time);
    if (self->doubleAnim) self->doubleAnim->play("barScoreIdle");
    co_await AsyncHelp::Delay(self->collectDelayTime + self->collectScale2Time);
    // Equal counts mean there is no doubling to show, and the badge flies off straight away.
    if (doubleCount != count)
        co_await WaitState(engine::Ref<engine::Animator>(self->doubleAnim), "barScoreX2");
    flyItemFromToTo(badge, {0, 0}, ctrl, target, self->cScale[2], self->collectTime, false);
    co_await AsyncHelp::Delay(self->collectTime);
    // The badge has arrived, so its frame disappears while the view stays up for the closing
    // animation.
    if (frame) frame->setActive(false);
    co_await WaitState(engine::Ref<engine::Animator>(self->anim), "collectgold");
    self->hideView();
}

// Common start of both reward flows. After step 3, newStep is 4, the step NextRewardFlow will
// present. pos is kept in world coordinates and converted when that flight starts. Clearing
// flyCashCount keeps coins of an earlier panel from flying again.
void GoldenReward::beginReward(int step, engine::Vec2 pos) {
    newRewardAnimFinished = false;
    showView();
    if (collectPanelCanvasGroup) collectPanelCanvasGroup->setAlpha(0);
    if (panelCanvasGroup) panelCanvasGroup->setAlpha(panelAlpha);
    canClick = false;
    newStep = step + 1;
    newPos = pos;
    flyCashCount = 0;
}

// Remembers where the coins start and how many there are, for onCloseClick to use. There is a
// single slot, so a later Cash entry replaces an earlier one.
void GoldenReward::takeCash(RewardIconItem* item, const RewardData& r) {
    if (r.type != RewardType::Cash) return;
    flyCashTrans = item->icon ? item->icon->node() : item->node();
    flyCashCount = r.count;
}

// Counterpart of beginReward, called once the rewards are in place. The animation is not awaited,
// so a tap is already accepted while it plays.
void GoldenReward::readyForClose() {
    canClick = true;
    if (btnNode) btnNode->setActive(true);
    if (closeBtn) closeBtn->interactable = true;
    if (anim) anim->play("collectreward");
}

engine::Task<void> GoldenReward::showGetReward(int step, engine::Vec2 pos) {
    return GetRewardFlow(engine::Ref<GoldenReward>(this), step, pos);
}

// One reward flies in as a card; any other number, including none, comes as a closed box that
// flies in and then opens.
engine::Task<void> GoldenReward::GetRewardFlow(engine::Ref<GoldenReward> self, int step, engine::Vec2 pos) {
    self->beginReward(step, pos);
    auto& golden = LogicMng::Instance().GoldenLogic;
    // A copy of the list, so it stays valid across the waits below.
    const std::vector<RewardData> rewards = golden.getStepReward(step);
    if (self->btnNode) self->btnNode->setActive(false);
    if (rewards.size() == 1 && self->reward && self->rewardNode) {
        RewardIconItem* item = self->reward;
        item->show(rewards[0].type, rewards[0].count);
        if (item->countText) item->countText->node()->setActive(true);
        fitHeight(item);
        self->takeCash(item, rewards[0]);
        setNodeActive(self.get(), self->rewardNode);
        engine::Node* n = self->rewardNode;
        n->setLocalScale(self->rScale[0]);
        // Flies from the bar to the parent's origin, growing from 1 to 2, while the count text
        // shrinks from 1 to 0.8.
        flyItemFromTo(n, toLocal(n->parent(), pos), {0, 0}, self->rScale[1], self->rewardTime, true);
        if (item->countText)
            scaleFromTo(item->countText->node(), self->rTextScale[1], self->rTextScale[0], 0,
                        self->rewardTime);
        co_await AsyncHelp::Delay(self->rewardTime);
    } else {
        setNodeActive(self.get(), self->rewardBoxNode);
        const GoldenTileElement* row = golden.getStepRewardData(step);
        const std::string& sprite = boxSprite(self->rewardBox, row ? row->BoxType : 1);
        if (self->rewardBoxImage) self->rewardBoxImage->sprite = sprite;
        // The closed box that flies is the icon's parent; rewardBoxImage is hidden meanwhile and
        // takes its place on landing, with the same sprite, for the opening animation.
        engine::Node* box = self->rewardBoxIcon ? self->rewardBoxIcon->node()->parent() : nullptr;
        if (self->rewardBoxIcon) self->rewardBoxIcon->sprite = sprite;
        if (box) box->setActive(true);
        if (self->rewardBoxImage) self->rewardBoxImage->node()->setActive(false);
        if (box) {
            box->setLocalScale(0.6f);
            flyItemFromTo(box, toLocal(box->parent(), pos), {0, 0}, 1, self->rewardTime, true);
        }
        co_await AsyncHelp::Delay(self->rewardTime);
        if (box) box->setActive(false);
        if (self->rewardBoxImage) self->rewardBoxImage->node()->setActive(true);
        // Slots are reused between steps, so those past the end of the list are switched off.
        // Rewards beyond the last slot are not displayed.
        for (size_t i = 0; i < self->rewardBoxList.size(); ++i) {
            RewardIconItem* item = self->rewardBoxList[i];
            item->node()->setActive(i < rewards.size());
            if (i >= rewards.size()) continue;
            item->show(rewards[i].type, rewards[i].count);
            fitHeight(item);
            self->takeCash(item, rewards[i]);
        }
        // The layout follows parity: 3 rewards play the first state, 2 or 4 the second.
        co_await WaitState(engine::Ref<engine::Animator>(self->rewardBoxAnim),
                           rewards.size() % 2 == 1 ? "openBoxRewardShow" : "openBoxRewardShow4");
    }
    self->readyForClose();
}

engine::Task<void> GoldenReward::showGetRewards(int step, engine::Vec2 pos,
                                                std::vector<RewardData> rewardList) {
    return GetRewardsFlow(engine::Ref<GoldenReward>(this), step, pos, std::move(rewardList));
}

// The merged rewards appear in place without a flight, so pos serves only the later flight of the
// next step's reward.
engine::Task<void> GoldenReward::GetRewardsFlow(engine::Ref<GoldenReward> self, int step, engine::Vec2 pos,
                                                std::vector<RewardData> rewardList) {
    self->beginReward(step, pos);
    setNodeActive(self.get(), self->rewardsNode);
    if (self->btnNode) self->btnNode->setActive(false);
    for (size_t i = 0; i < self->rewardArray.size(); ++i) {
        RewardIconItem* item = self->rewardArray[i];
        item->node()->setActive(i < rewardList.size());
        if (i >= rewardList.size()) continue;
        item->show(rewardList[i].type, rewardList[i].count);
        if (item->icon) item->icon->setNativeSize();
        self->takeCash(item, rewardList[i]);
    }
    // Nothing is tweened here; the wait just holds back the close button for as long as a single
    // reward's flight would take.
    co_await AsyncHelp::Delay(self->rewardTime);
    self->readyForClose();
}

// canClick drops first, so a second tap cannot restart the sequence or fly the coins twice.
// Holding the flow in nextTask is what lets stopAll end it.
void GoldenReward::onCloseClick() {
    if (!canClick) return;
    canClick = false;
    if (closeBtn) closeBtn->interactable = false;
    nextTask = NextRewardFlow(engine::Ref<GoldenReward>(this));
    if (flyCashCount > 0) {
        run(UIHelp::FlyCash(flyCashCount, false, CashBarType::NoPlusButton, flyCashTrans, 8),
            "GoldenReward coins");
        flyCashCount = 0;
    }
}

engine::Task<void> GoldenReward::NextRewardFlow(engine::Ref<GoldenReward> self) {
    if (self->collectPanelCanvasGroup) self->collectPanelCanvasGroup->setAlpha(self->panelAlpha);
    if (self->panelCanvasGroup) self->panelCanvasGroup->setAlpha(0);
    self->showView();
    auto& golden = LogicMng::Instance().GoldenLogic;
    // Past the ladder's end there is nothing to present: with a last step of 10, closing step 10
    // arrives here with newStep 11. The finished flag must still be set, because the bar waits on
    // it.
    if (self->newStep > golden.getActivityRewardMaxStep() || self->newStep <= 0 || !self->reward ||
        !self->rewardNode) {
        self->hideView();
        self->newRewardAnimFinished = true;
        co_return;
    }
    RewardIconItem* item = self->reward;
    const std::vector<RewardData> rewards = golden.getStepReward(self->newStep);
    engine::Node* countNode = item->countText ? item->countText->node() : nullptr;
    if (rewards.size() == 1) {
        item->show(rewards[0].type, rewards[0].count);
        if (countNode) countNode->setActive(true);
    } else {
        // Several rewards, or none, are represented by a box picture, which has no single count to
        // display.
        const GoldenTileElement* row = golden.getStepRewardData(self->newStep);
        if (item->icon) item->icon->sprite = boxSprite(self->rewardNewBox, row ? row->BoxType : 1);
        if (countNode) countNode->setActive(false);
        self->node()->setLocalScale(1);
    }
    fitHeight(item);
    setNodeActive(self.get(), self->rewardNode);
    if (self->btnNode) self->btnNode->setActive(false);
    engine::Node* n = self->rewardNode;
    const engine::Vec2 target = toLocal(n->parent(), self->newPos);
    // Without a control node the curve is led through the parent's origin, which is also its
    // start.
    const engine::Vec2 ctrl =
        self->rewardCtrlPos ? toLocal(n->parent(), self->rewardCtrlPos->position()) : engine::Vec2{0, 0};
    n->setLocalPosition({0, 0});
    n->setLocalScale(self->chScale[0]);
    if (countNode) countNode->setLocalScale(self->rTextScale[0]);

    scaleFromTo(n, self->chScale[0], self->chScale[1], self->changeDelayTime, self->changeScaleTime);
    co_await AsyncHelp::Delay(self->changeDelayTime + self->changeScaleTime);
    // Started after the previous tween's full time has been waited out, so two scale tweens do not
    // pull at the same node.
    scaleFromTo(n, self->chScale[1], self->chScale[2], 0, self->changeScaleTime);
    co_await AsyncHelp::Delay(self->changeScaleTime);
    flyItemFromToTo(n, {0, 0}, ctrl, target, self->chScale[3], self->changeTime, true);
    if (countNode) engine::Tweens::scale(countNode, self->rTextScale[1], self->changeTime);
    co_await AsyncHelp::Delay(self->changeTime);
    // Set on landing, before the closing animation, so whoever waits on the flag can continue
    // while the overlay finishes.
    self->newRewardAnimFinished = true;
    co_await WaitState(engine::Ref<engine::Animator>(self->anim), "changereward");
    self->hideView();
}

}  // namespace Quorrel
