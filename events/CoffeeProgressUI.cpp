/*
 * Shows the collect event's ladder and explains its rewards through tips. Init and the collect
 * event subscription both lead to initView, which sets the theme, the lock texts and the bar,
 * rebuilds the rows and hides the tips. The rows are computed afresh by ladderRows from the
 * theme's table and the saved rewardStep, so the window holds no progress of its own. A tap on a
 * row comes back through itemAction to showTip, which picks one of three pairs of tips, and update
 * hides them while the pointer is held.
 */
#include "events/CoffeeProgressUI.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "events/CCProgressRewardItem.h"
#include "events/CollectEventWindow.h"
#include "events/CollectRewardBarWidget.h"
#include "events/DoubleItemTip.h"
#include "events/RankItemsTip.h"
#include "events/RewardIconItem.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "ui/UIBind.h"
#include "ui/UIScrollView.h"

namespace Quorrel {

ENGINE_COMPONENT(CoffeeProgressUI);

using Vastrel::UI::UIBind;

namespace {
constexpr const char* kOwner = "CoffeeProgressUI";

template <class Tip>
bool shown(Tip* tip) {
    return tip && tip->node()->activeSelf();
}
}  // namespace

void CoffeeProgressUI::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    BaseUI::configure(properties, context);
    stringArray = properties.value("stringArray", stringArray);
}

void CoffeeProgressUI::OnCreate() {
    BaseUI::OnCreate();
    engine::Node* n = node();
    activityBar = UIBind::Get<CollectRewardBarWidget>(n, "activityBar", kOwner);
    ScrollView = UIBind::Get<UIScrollView>(n, "ScrollView", kOwner);
    ScrollRect = UIBind::Get<engine::ScrollRect>(n, "ScrollView", kOwner);
    downBoxTip = UIBind::Get<RankItemsTip>(n, "downBoxTip", kOwner);
    upBoxTip = UIBind::Get<RankItemsTip>(n, "upBoxTip", kOwner);
    tipCtrlPos = UIBind::Child(n, "tipCtrlPos", kOwner);
    coffeeArray = CollectEventWindow::children(n, "coffeeArray", kOwner);
    cakeArray = CollectEventWindow::children(n, "cakeArray", kOwner);
    doubleTipCtrlPos = UIBind::Child(n, "doubleTipCtrlPos", kOwner);
    downDoubleTip = UIBind::Get<DoubleItemTip>(n, "downDoubleTip", kOwner);
    upDoubleTip = UIBind::Get<DoubleItemTip>(n, "upDoubleTip", kOwner);
    lockTipCtrlPos = UIBind::Child(n, "lockTipCtrlPos", kOwner);
    downLockTip = UIBind::Get<DoubleItemTip>(n, "downLockTip", kOwner);
    upLockTip = UIBind::Get<DoubleItemTip>(n, "upLockTip", kOwner);
    lockText.clear();
    // Each lock tip has its own text node. Those found are gathered here so that initView can set
    // both in one loop.
    for (DoubleItemTip* tip : {downLockTip, upLockTip})
        if (tip)
            if (auto* text = UIBind::Get<engine::Text>(tip->node(), "lockText", kOwner))
                lockText.push_back(text);
    okBtn = UIBind::Get<engine::Button>(n, "okBtn", kOwner);
    closeBtn = UIBind::Get<engine::Button>(n, "closeBtn", kOwner);
    UIBind::Click(okBtn, [this] { onOkClick(); });
    UIBind::Click(closeBtn, [this] { onCloseClick(); });
}

void CoffeeProgressUI::onEnable() {
    BaseUI::onEnable();
    // The subscription lives from onEnable to onDisable, so a disabled window is not redrawn; stop
    // must get the same object that was passed here.
    subscribed =
        CollectEventWindow::listen<CoffeeProgressUI>(this, [](CoffeeProgressUI* self) { self->initView(); });
}

void CoffeeProgressUI::onDisable() {
    subscribed.stop(this);
    BaseUI::onDisable();
}

void CoffeeProgressUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    initView();
}

void CoffeeProgressUI::initView() {
    const bool coffee = CollectEventWindow::showTheme(coffeeArray, cakeArray);
    const bool cake = LogicMng::Instance().GoldenLogic.activity.type == GActivityType::CakeMadness;
    // Index 1 may be read, so a list with fewer than two texts is passed over and the labels keep
    // what they have.
    if (stringArray.size() > 1)
        for (engine::Text* text : lockText) text->setText(stringArray[cake ? 1 : 0]);
    if (activityBar) {
        activityBar->initView();
        activityBar->updateBarBg(coffee ? 1 : 2);
    }
    initScrollView();
    // The rows have been refilled and the scroll position set anew, so a tip left open could point
    // at the wrong place.
    hideTips();
}

std::vector<std::shared_ptr<CCProgressRewardItemData>> CoffeeProgressUI::ladderRows() {
    auto& golden = LogicMng::Instance().GoldenLogic;
    const int minId = golden.getActivityRewardStepMinId();
    const int steps = golden.getActivityRewardMaxStep();
    const int cStep = DataMng::Instance().OtherData.goldenData.rewardStep;
    std::vector<std::shared_ptr<CCProgressRewardItemData>> rows;
    for (const GoldenTileElement* e : golden.getStepElementsActivity()) {
        auto row = std::make_shared<CCProgressRewardItemData>();
        // Table ids become step numbers from 1. With a lowest id of 101 and 10 steps, id 103 is
        // step 3, and id 110 is the last since 101 + 10 - 1 = 110.
        row->order = e->Id - minId + 1;
        row->isLast = e->Id == minId + steps - 1;
        row->boxType = e->BoxType;
        const std::pair<RewardType, int> kinds[] = {{RewardType::Cash, e->CashNum},
                                                    {RewardType::Shuffle, e->ShuffleNum},
                                                    {RewardType::Hint, e->HintNum},
                                                    {RewardType::Grid, e->GridNum},
                                                    {RewardType::UnlimitedLife, e->UnlimitedLife},
                                                    {RewardType::DoubleScore, e->Double}};
        // Only kinds with a count above 0 enter the list. Its size later decides between a single
        // icon and a box, so a zero entry would turn a single reward into a box.
        for (auto [type, count] : kinds)
            if (count > 0) row->rewardList.push_back(RewardData{type, count});
        // With a saved step of 3, steps 1 to 3 are Got, step 4 is Active and step 5 onwards is
        // Lock.
        row->state = row->order <= cStep       ? RewardStates::Got
                     : row->order == cStep + 1 ? RewardStates::Active
                                               : RewardStates::Lock;
        rows.push_back(row);
    }
    // The highest step goes first, because the ladder is read from the bottom up.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const auto& a, const auto& b) { return a->order > b->order; });
    // The index is the place in the sorted list, so it can only be given after the sort;
    // initScrollView uses it to find its scroll target.
    for (size_t i = 0; i < rows.size(); ++i) rows[i]->index = static_cast<int>(i);
    return rows;
}

void CoffeeProgressUI::initScrollView() {
    if (!ScrollView) return;
    auto rows = ladderRows();
    engine::Log::info("<color=green>CoffeeProgressUI-->initScrollView</color> " +
                      std::to_string(rows.size()));
    const int next = DataMng::Instance().OtherData.goldenData.rewardStep + 1;
    // It stays -1 when no row carries the next step, as happens once the top step is reached.
    int nextIndex = -1;
    for (const auto& row : rows)
        if (row->order == next) nextIndex = row->index;
    std::vector<std::shared_ptr<SVData>> list(rows.begin(), rows.end());
    ScrollView->InitData(std::move(list), 0);
    // The views are walked after InitData has received the new rows, and each row view gets its
    // tap handler again on every rebuild.
    for (SVItem* view : ScrollView->ItemsList) {
        view->node()->setActive(true);
        if (auto* item = dynamic_cast<CCProgressRewardItem*>(view))
            item->itemAction = [this](CCProgressRewardItem* row) { showTip(row); };
    }
    // The next step sits third from the top; with every step reached the offset clamps to the top.
    ScrollView->SetContentOffsetY(ScrollView->GetIndexOffset(nextIndex - 2, 0));
}

void CoffeeProgressUI::showTip(CCProgressRewardItem* item) {
    if (!item || !item->data || item->data->rewardList.empty() || !item->reward) return;
    const auto& rewards = item->data->rewardList;
    const engine::Vec2 at = item->reward->node()->position();
    // A reward higher than the marker node takes the down tip. One level with it or lower, or a
    // missing marker, takes the up tip.
    const auto above = [&](engine::Node* ctrl) { return ctrl && at.y > ctrl->position().y; };
    if (rewards.size() > 1) {
        RankItemsTip* tip = above(tipCtrlPos) ? downBoxTip : upBoxTip;
        // A tip that is already showing is left where it is instead of being opened again.
        if (tip && !shown(tip)) tip->showItemsTips(rewards, at);
        return;
    }
    // Box and double score tips open whatever the row's state; other single rewards get a tip only
    // while the step is locked, which the check below reads from the row's lock mark.
    if (rewards[0].type == RewardType::DoubleScore) {
        DoubleItemTip* tip = above(doubleTipCtrlPos) ? downDoubleTip : upDoubleTip;
        if (tip && !shown(tip)) tip->showItemsTips(at);
        return;
    }
    if (!item->lockNode || !item->lockNode->activeSelf()) return;
    DoubleItemTip* tip = above(lockTipCtrlPos) ? downLockTip : upLockTip;
    if (tip && !shown(tip)) tip->showItemsTips(at);
}

void CoffeeProgressUI::hideTips() {
    for (RankItemsTip* tip : {downBoxTip, upBoxTip})
        if (tip) tip->hideItemsTips();
    for (DoubleItemTip* tip : {downDoubleTip, upDoubleTip, downLockTip, upLockTip})
        if (tip) tip->hideItemsTips();
}

void CoffeeProgressUI::update() {
    // This runs on each frame of a press, so pressing anywhere dismisses the tips, not just
    // pressing a row.
    if (engine::Input::pointerHeld()) hideTips();
}

void CoffeeProgressUI::onOkClick() {
    if (canClick && okAction) okAction();
}

void CoffeeProgressUI::onCloseClick() {
    if (!canClick) return;
    // Clearing canClick first makes a second close tap, or an OK tap during the closing, do
    // nothing.
    canClick = false;
    SetInteractable(false);
    // The close runs on its own after this method returns, so okAction is dropped without waiting
    // for the window to finish closing.
    Close().detach("CoffeeProgressUI close");
    okAction = nullptr;
}

}  // namespace Quorrel
