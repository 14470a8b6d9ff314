/*
 * Draws an event's progress bar and, when goldenReward is bound, replays gained points as
 * coroutines. initView stops whatever is running, then hides the bar, draws the saved state
 * through updateInfo, or starts ReplaySteps or ReplayPoints; both replays also end in updateInfo
 * and raise isAnimFinished. For a points replay initStaticView has to run first, after onEnable,
 * because it fills the gameTotalGetCount that ReplayPoints reads. The replay and the box rise live
 * in separate task members, and the fill tweens are tied to the bar image, so stopAnims can end
 * them all.
 */
#include "events/CollectRewardBarWidget.h"

#include <algorithm>
#include <functional>
#include <memory>

#include "engine/anim/Animator.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Input.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/Text.h"
#include "events/CollectEventWindow.h"
#include "events/DoubleItemTip.h"
#include "events/GoldenReward.h"
#include "events/RankItemsTip.h"
#include "events/RewardIconItem.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/TimerLogic.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "ui/UIBind.h"
#include "ui/UIUtil2.h"

namespace Quorrel {

ENGINE_COMPONENT(CollectRewardBarWidget);

using Vastrel::AsyncHelp;
using Vastrel::UI::UIBind;

namespace {
constexpr const char* kOwner = "CollectRewardBarWidget";

GoldenLogic& golden() {
    return LogicMng::Instance().GoldenLogic;
}
GoldenData& saved() {
    return DataMng::Instance().OtherData.goldenData;
}
float target(int step) {
    return static_cast<float>(golden().getStepRewardCount(step));
}

/// Built outside the co_await expression: a capturing lambda inside one is miscompiled.
std::function<bool()> presenterDone(engine::Ref<GoldenReward> presenter) {
    // Also true when the presenter is gone or hidden, so the wait in ReplaySteps cannot hang on an
    // animation that will not finish.
    return [presenter] { return !presenter || !presenter->isShown() || presenter->newRewardAnimFinished; };
}

/// Kinds in the order of their first appearance, counts added.
std::vector<RewardData> mergedRewards(const std::vector<newRewardGoldenData>& steps) {
    std::vector<RewardData> merged;
    for (const auto& entry : steps)
        for (const RewardData& r : golden().getStepReward(entry.rewardStep)) {
            // Matched by type alone: steps giving A 1, B 50 and then B 100 merge to A 1, B 150.
            auto it = std::find_if(merged.begin(), merged.end(),
                                   [&](const RewardData& m) { return m.type == r.type; });
            if (it == merged.end())
                merged.push_back(r);
            else
                it->count += r.count;
        }
    return merged;
}
}  // namespace

// Absent keys keep the defaults. The background names are only stored here and are looked up in
// awake, so they must be set before it runs.
void CollectRewardBarWidget::configure(const nlohmann::json& properties,
                                       const engine::TemplateContext& context) {
    Component::configure(properties, context);
    sprites = properties.value("sprites", sprites);
    rewardBox = properties.value("rewardBox", rewardBox);
    tweenTime = properties.value("tweenTime", tweenTime);
    isAfterPop = properties.value("isAfterPop", isAfterPop);
    bgNames = properties.value("progressBgList", bgNames);
}

void CollectRewardBarWidget::awake() {
    engine::Node* n = node();
    rootNode = UIBind::Child(n, "rootNode", kOwner);
    icon = UIBind::Child(n, "icon", kOwner);
    iconBg = UIBind::Child(n, "iconBg", kOwner);
    iconType = UIBind::Get<engine::Image>(n, "iconType", kOwner);
    ctrlPoint = UIBind::Child(n, "ctrlPoint", kOwner);
    progressBarImg = UIBind::Get<engine::Image>(n, "progressBarImg", kOwner);
    progressTxt = UIBind::Get<engine::Text>(n, "progressTxt", kOwner);
    reward = UIBind::Get<RewardIconItem>(n, "reward", kOwner);
    rewardNode = reward ? reward->node() : nullptr;
    rewardBoxBtn = UIBind::Get<engine::Button>(n, "rewardBoxBtn", kOwner);
    barBtn = UIBind::Get<engine::Button>(n, "barBtn", kOwner);
    rewardTip = UIBind::Get<RankItemsTip>(n, "rewardTip", kOwner, false);
    doubleTip = UIBind::Get<DoubleItemTip>(n, "doubleTip", kOwner, false);
    timeNode = UIBind::Child(n, "timeNode", kOwner);
    timeText = UIBind::Get<engine::Text>(n, "timeText", kOwner);
    changeAnim = UIBind::Get<engine::Animator>(n, "changeAnim", kOwner);
    goldenReward = UIBind::Get<GoldenReward>(n, "goldenReward", kOwner, false);
    boxRewardsNode = UIBind::Child(n, "boxRewardsNode", kOwner);
    boxRewardsArray = RewardIconItem::inChildren(boxRewardsNode);
    // updateBarBg picks a background by its position in this list, so the order of bgNames
    // matters.
    progressBgList.clear();
    for (const auto& name : bgNames)
        if (engine::Node* bg = UIBind::Child(n, name, kOwner)) progressBgList.push_back(bg);
    UIBind::Click(rewardBoxBtn, [this] { onRewardClick(); });
    // barAction is read at the tap, so a host may set or replace it after awake.
    UIBind::Click(barBtn, [this] {
        if (barAction) barAction();
    });
}

void CollectRewardBarWidget::onEnable() {
    subscribed = CollectEventWindow::listen<CollectRewardBarWidget>(
        this, [](CollectRewardBarWidget* bar) { bar->initView(); });
    // Drops the count left from an earlier show, so ReplayPoints does not fly those points again
    // unless initStaticView takes a new count.
    if (goldenReward) {
        goldenReward->stopAll();
        gameTotalGetCount = 0;
    }
}

// A replay stopped here never reaches its own last line, so the flag is raised for it; otherwise a
// host waiting on isAnimFinished would wait on.
void CollectRewardBarWidget::onDisable() {
    subscribed.stop(this);
    stopAnims();
    isAnimFinished = true;
}

// The box rise is not awaited by the replay and needs its own reset. Tweens are killed by their
// target node, which is why Fill and FillToReward set one.
void CollectRewardBarWidget::stopAnims() {
    replay.reset();
    boxRise.reset();
    if (progressBarImg) engine::Tweens::kill(progressBarImg->node());
    if (goldenReward) goldenReward->stopAll();
}

// Any type other than CoffeeTime takes the second sprite. A list too short gives an empty name
// instead of a read past its end.
std::string CollectRewardBarWidget::themeSprite() const {
    const size_t i = golden().activity.type == GActivityType::CoffeeTime ? 0 : 1;
    return i < sprites.size() ? sprites[i] : std::string();
}

// The bar's own node is scaled to 0 rather than deactivated, so the subscription made in onEnable
// stays and a later status change can bring the bar back. No replay follows, so the show counts as
// finished.
void CollectRewardBarWidget::hideBar() {
    node()->setLocalScale(0);
    engine::LayoutGroup::forceLayout();
    if (rootNode) rootNode->setActive(false);
    isAnimFinished = true;
}

void CollectRewardBarWidget::showBar() {
    node()->setLocalScale(1);
    engine::LayoutGroup::forceLayout();
    if (rootNode) rootNode->setActive(true);
    // A box rise that was cut short never hides its node, so it is hidden here.
    if (boxRewardsNode) boxRewardsNode->setActive(false);
    if (iconType) iconType->sprite = themeSprite();
}

void CollectRewardBarWidget::hideTips() {
    if (rewardTip) rewardTip->hideItemsTips();
    if (doubleTip) doubleTip->hideItemsTips();
}

void CollectRewardBarWidget::initView() {
    stopAnims();
    isAnimFinished = false;
    auto& g = golden();
    // A waiting step reward keeps the bar up even when the event is no longer active. A due intro
    // hides it in both cases if isAfterPop is set.
    if ((g.isGoldenBlockActive() || g.checkStepReward()) && !(isAfterPop && saved().popStart)) {
        showBar();
        if (!goldenReward) {
            updateInfo();
            isAnimFinished = true;
        } else {
            engine::Ref<CollectRewardBarWidget> self(this);
            // isAnimFinished stays false from here until the chosen replay ends or is stopped by
            // onDisable.
            replay = g.checkStepReward() ? ReplaySteps(self) : ReplayPoints(self);
        }
        hideTips();
        return;
    }
    hideBar();
}

// Rewinds the bar to where it stood before the level: with a saved score of 70 and 30 points
// gained it shows 40. isAnimFinished is left false, so hosts keep waiting until the initView that
// follows has finished its show.
void CollectRewardBarWidget::initStaticView() {
    stopAnims();
    // Returns before the banked points are taken, so they stay with the event.
    if (isAfterPop && saved().popStart) {
        hideBar();
        return;
    }
    isAnimFinished = false;
    node()->setLocalScale(1);
    if (rootNode) rootNode->setActive(true);
    if (boxRewardsNode) boxRewardsNode->setActive(false);
    if (iconType) iconType->sprite = themeSprite();
    auto& g = golden();
    // The count must be copied before the next call clears it in the event.
    gameTotalGetCount = g.gameTotalGetScore;
    g.clearGameTotalGet();
    int step = saved().rewardStep + 1;
    goldCount = saved().score - gameTotalGetCount;
    engine::Log::info("<color=green>GoldenLogic-->initStaticView</color> " + std::to_string(step));
    // When steps were reached, the saved step and score already describe the state after them, so
    // the starting point comes from the first queued entry instead.
    if (!g.newRewardList.empty()) {
        step = g.newRewardList.front().rewardStep;
        goldCount = g.newRewardList.front().originGold;
    }
    setProgress(static_cast<float>(goldCount), target(step));
    updateReward(step, false);
    hideTips();
}

// An index outside the list hides all backgrounds. Index 0 also hides iconBg, while 1 and up show
// it.
void CollectRewardBarWidget::updateBarBg(int index) {
    for (size_t i = 0; i < progressBgList.size(); ++i)
        progressBgList[i]->setActive(static_cast<int>(i) == index);
    if (iconBg) iconBg->setActive(index > 0);
}

// The text drops fractions while the fill keeps them: 12.5 of 50 reads "12/50" with a fill of
// 0.25.
void CollectRewardBarWidget::setProgress(float cur, float max) {
    if (progressTxt)
        progressTxt->setText(std::to_string(static_cast<int>(cur)) + "/" +
                             std::to_string(static_cast<int>(max)));
    // A missing ladder row reads -1: an empty bar rather than a division by it.
    if (progressBarImg) progressBarImg->setFillAmount(max > 0 ? cur / max : 0);
}

// Empties the bar against the following step's target. At the top step there is none, so the bar
// stays as it is: with a maximum of 10, step 10 fails the test 10 >= 11.
void CollectRewardBarWidget::setProgressZero(int step) {
    if (golden().getActivityRewardMaxStep() >= step + 1) setProgress(0, target(step + 1));
}

// One reward shows its own icon and count, several share a box picture. A step without rewards
// leaves the icon untouched, yet the animator state is still played.
void CollectRewardBarWidget::updateReward(int rStep, bool anim) {
    const std::vector<RewardData> rewards = golden().getStepReward(rStep);
    if (reward && !rewards.empty()) {
        engine::Node* count = reward->countText ? reward->countText->node() : nullptr;
        if (rewards.size() == 1) {
            reward->show(rewards[0].type, rewards[0].count);
            if (count) count->setActive(true);
        } else {
            // BoxType counts from 1, so 2 picks index 1. Values past the end take the last
            // picture, for example 5 of three boxes gives index 2, and a step without a row counts
            // as type 1.
            const GoldenTileElement* row = golden().getStepRewardData(rStep);
            const int box =
                std::clamp((row ? row->BoxType : 1) - 1, 0, static_cast<int>(rewardBox.size()) - 1);
            if (reward->icon && !rewardBox.empty()) reward->icon->sprite = rewardBox[box];
            // One number cannot stand for several rewards. The view is reused, so the single case
            // above turns the count on again.
            if (count) count->setActive(false);
        }
        // ReplaySteps hides this node while the reward is presented; this brings it back for the
        // next step.
        if (rewardNode) rewardNode->setActive(true);
        if (reward->icon) reward->icon->setNativeSize();
    }
    if (changeAnim) changeAnim->play(anim ? "rewardChange2" : "rewardChangeIdle");
}

// Past the top step the progress and reward are left as they were. The queue is cleared here, so a
// replay has to read it beforehand.
void CollectRewardBarWidget::updateInfo() {
    auto& g = golden();
    goldCount = saved().score;
    const int next = saved().rewardStep + 1;
    if (g.getActivityRewardMaxStep() >= next) {
        setProgress(static_cast<float>(saved().score), target(next));
        updateReward(next, false);
    }
    g.clearReward();
    // The bar may have been up just for a waiting reward; with the queue cleared and the event
    // inactive, it goes away.
    if (!g.isGoldenBlockActive() && rootNode) rootNode->setActive(false);
}

// Several rewards open the list tip, a single DoubleScore opens its own tip, and any other single
// reward opens nothing.
void CollectRewardBarWidget::onRewardClick() {
    const std::vector<RewardData> rewards = golden().getStepReward(saved().rewardStep + 1);
    if (rewards.empty() || !rewardNode) return;
    const engine::Vec2 at = rewardNode->position();
    if (rewards.size() > 1) {
        if (rewardTip) rewardTip->showItemsTips(rewards, at);
    } else if (rewards[0].type == RewardType::DoubleScore && doubleTip) {
        doubleTip->showItemsTips(at);
    }
}

// Polls the remaining time while the root is shown. A held pointer closes the tips, and at 0
// seconds the countdown disappears.
void CollectRewardBarWidget::update() {
    if (!rootNode || !rootNode->activeSelf()) return;
    if (engine::Input::pointerHeld()) hideTips();
    const int seconds = golden().getLeftTime();
    if (timeNode) timeNode->setActive(seconds > 0);
    if (seconds > 0 && timeText) timeText->setText(TimerLogic().formatCountdown(seconds));
}

// With a saved score of 70 and 30 gained, the bar starts at 40, the points fly in, then it fills
// from 40 to 70. With nothing gained it goes straight to the saved state.
engine::Task<void> CollectRewardBarWidget::ReplayPoints(engine::Ref<CollectRewardBarWidget> self) {
    if (self->gameTotalGetCount > 0) {
        const int step = saved().rewardStep + 1;
        const float max = target(step);
        self->goldCount = saved().score - self->gameTotalGetCount;
        self->setProgress(static_cast<float>(self->goldCount), max);
        self->updateReward(step, false);
        co_await CollectFly(self, self->gameTotalGetCount);
        co_await Fill(self, static_cast<float>(self->goldCount), static_cast<float>(saved().score), max);
    }
    self->updateInfo();
    self->isAnimFinished = true;
}

// Needs at least one queued step. Suppose steps 3 and 4 were reached from 40 points with 10 left
// over: the bar fills from 40 to step 3's target, from 0 to step 4's, and after the rewards from 0
// to 10 toward step 5.
engine::Task<void> CollectRewardBarWidget::ReplaySteps(engine::Ref<CollectRewardBarWidget> self) {
    // A copy, because updateInfo empties the queue and the reference below must stay valid across
    // the awaits.
    const std::vector<newRewardGoldenData> steps = golden().newRewardList;
    const newRewardGoldenData& first = steps.front();
    int step = first.rewardStep;
    self->gameTotalGetCount = first.gameTotalGetCount;
    self->goldCount = first.originGold;
    self->setProgress(static_cast<float>(self->goldCount), target(step));
    self->updateReward(step, false);
    co_await CollectFly(self, self->gameTotalGetCount);
    // With one step the presenter shows its reward directly, so the box rise is used only when
    // several steps follow one another.
    co_await FillToReward(self, static_cast<float>(self->goldCount), target(step), step, steps.size() > 1);
    // Later steps start from an empty bar and skip the flight, which was shown once for the whole
    // gain.
    for (size_t i = 1; i < steps.size(); ++i) {
        step = steps[i].rewardStep;
        self->goldCount = 0;
        self->setProgress(0, target(step));
        self->updateReward(step, true);
        co_await FillToReward(self, 0, target(step), step, true);
    }

    self->goldCount = 0;
    // The icon is hidden while the presenter shows the reward starting from its position.
    if (self->rewardNode) self->rewardNode->setActive(false);
    const engine::Vec2 at = self->reward ? self->reward->node()->position() : engine::Vec2{};
    engine::Ref<GoldenReward> presenter(self->goldenReward);
    // Several steps are presented once, with their rewards merged by type.
    if (steps.size() == 1)
        co_await presenter->showGetReward(step, at);
    else
        co_await presenter->showGetRewards(step, at, mergedRewards(steps));
    // The bar is reset before the wait, so it is already empty when the presenter finishes.
    self->setProgressZero(step);
    co_await AsyncHelp::WaitUntil(presenterDone(presenter));

    const int next = saved().rewardStep + 1;
    // Past the top step the reward icon stays hidden, as nothing shows it again.
    if (next <= golden().getActivityRewardMaxStep()) {
        self->updateReward(next, false);
        if (saved().score > 0) co_await Fill(self, 0, static_cast<float>(saved().score), target(next));
    }
    self->updateInfo();
    self->isAnimFinished = true;
}

engine::Task<void> CollectRewardBarWidget::CollectFly(engine::Ref<CollectRewardBarWidget> self, int count) {
    if (!self->goldenReward) co_return;
    const int multi = GameCtrl::Instance().activityScoreMulti;
    // The count already includes the multiplier: 30 points at 2 are flown as 15 tiles worth 30.
    const int tiles = multi > 1 ? count / multi : count;
    const engine::Vec2 to = self->icon ? self->icon->position() : engine::Vec2{};
    // Without a control point the target itself is used.
    const engine::Vec2 ctrl = self->ctrlPoint ? self->ctrlPoint->position() : to;
    co_await self->goldenReward->showCollect(tiles, count, to, ctrl, self->themeSprite());
}

engine::Task<void> CollectRewardBarWidget::Fill(engine::Ref<CollectRewardBarWidget> self, float from,
                                                float to, float max) {
    // Shared by both tween callbacks, which can outlive this coroutine's frame when the replay is
    // stopped; the bar is reached through tryGet for the same reason.
    auto value = std::make_shared<float>(from);
    engine::Ref<CollectRewardBarWidget> bar = self;
    auto tween = engine::Tweens::to([value] { return *value; },
                                    [value, bar, max](float v) {
                                        *value = v;
                                        if (auto* b = bar.tryGet()) b->setProgress(v, max);
                                    },
                                    to, self->tweenTime);
    if (self->progressBarImg) tween.setTarget(self->progressBarImg->node());
    co_await AsyncHelp::Delay(self->tweenTime);
    // The delay and the tween are timed separately, so the exact end value is set once more.
    self->setProgress(to, max);
}

engine::Task<void> CollectRewardBarWidget::FillToReward(engine::Ref<CollectRewardBarWidget> self, float from,
                                                        float max, int step, bool boxAnim) {
    auto value = std::make_shared<float>(from);
    engine::Ref<CollectRewardBarWidget> bar = self;
    auto tween = engine::Tweens::to([value] { return *value; },
                                    [value, bar, max](float v) {
                                        *value = v;
                                        if (auto* b = bar.tryGet()) b->setProgress(v, max);
                                    },
                                    max, self->tweenTime);
    if (self->progressBarImg) tween.setTarget(self->progressBarImg->node());
    // Wakes 0.15 s before the fill ends so the reward animation overlaps it: 0.5 s gives 0.35 s. A
    // tween shorter than 0.15 s gives no delay instead of a negative one.
    co_await AsyncHelp::Delay(std::max(0.0f, self->tweenTime - 0.15f));
    const std::vector<RewardData> rewards = golden().getStepReward(step);
    // Kept in a member and not awaited, so the boxes rise alongside the reward animation. A new
    // rise replaces the previous one.
    if (rewards.size() > 1 && boxAnim) self->boxRise = BoxRewardsUp(self, rewards);
    if (self->changeAnim) self->changeAnim->play("rewardChange");
    // Leaves the animator two frames to enter the state before its length is read.
    co_await engine::nextFrame();
    co_await engine::nextFrame();
    co_await AsyncHelp::Delay(UIUtil2::getAnimStateLength(self->changeAnim, "rewardChange"));
}

// The rewards are taken by value because the coroutine runs on after the caller's list is gone.
// Rewards beyond the number of views are not shown.
engine::Task<void> CollectRewardBarWidget::BoxRewardsUp(engine::Ref<CollectRewardBarWidget> self,
                                                        std::vector<RewardData> rewards) {
    engine::Log::info("<color=green>CollectRewardBarWidget-->animBoxRewardsUp</color> ");
    if (!self->boxRewardsNode) co_return;
    self->boxRewardsNode->setActive(true);
    const auto& views = self->boxRewardsArray;
    // Hides and fills the views first, so none appears with the content of an earlier step.
    for (size_t i = 0; i < views.size(); ++i) {
        views[i]->node()->setActive(false);
        if (i < rewards.size()) views[i]->show(rewards[i].type, rewards[i].count);
    }
    float hold = 0;
    for (size_t i = 0; i < views.size(); ++i) {
        if (i < rewards.size()) views[i]->node()->setActive(true);
        if (i == 0)
            hold = UIUtil2::getAnimStateLength(views[0]->node()->get<engine::Animator>(), "boxRewardUp");
        // The pause also runs for views without a reward: four views take 0.3 s whatever the
        // reward count, with none after the last.
        if (i + 1 < views.size()) co_await AsyncHelp::Delay(0.1f);
    }
    // Waits one full rise, measured on the first view, so the last one raised can finish before
    // the group is hidden.
    co_await AsyncHelp::Delay(hold);
    self->boxRewardsNode->setActive(false);
}

}  // namespace Quorrel
