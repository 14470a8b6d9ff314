/*
 * Hosts the shop, main and daily pages, at indexes 0, 1 and 2, and keeps the pager, the tab bar
 * and the tap lock in agreement. Init wires the callbacks and opens a page; later moves come back
 * through pageChanged, which updates currentIndex and sets up the new page. The pages lock and
 * unlock the whole screen through setClickEnabled, and enterGame records the page that matches the
 * level type. A separate flow carries a reward icon to the life counter.
 */
#include "ui/MainUI.h"

#include "level/GameCtrl.h"

#include <memory>
#include <string>

#include "daily/DailyPage.h"
#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollRect.h"
#include "events/RewardIconItem.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/AudioMng.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/ShopPage.h"
#include "ui/LifeWidget.h"
#include "ui/MainPage.h"
#include "ui/MenuUIOpenEventParams.h"
#include "ui/PageView.h"
#include "ui/PagesPanelView.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"
#include "ui/UIOpenEventParams.h"
#include "ui/UIToggleGroup.h"

namespace Quorrel {

ENGINE_COMPONENT(MainUI);

using Vastrel::UI::UIBind;

namespace {

std::function<bool()> homeOnTop() {
    return [] {
        auto* manager = Vastrel::UI::UIManager::Instance();
        // A missing manager ends the wait, so the flow after opening cannot hang on it.
        return !manager || manager->GetTopUIName() == "MainUI";
    };
}

void playCoin() {
    if (auto* audio = Vastrel::AudioMng::Instance()) audio->PlaySound("coin", 0.02f);
}

}  // namespace

MainUI::MainUI() {
    // The name has to match the event in the screen's animation; it brings back the icons that
    // MainPage hides when it is enabled.
    registerAnimationEvent("showIcons", [this](const std::string&) { showIcons(); });
}

void MainUI::OnCreate() {
    BaseUI::OnCreate();
    ShopBtn = UIBind::Get<engine::Button>(node(), "ShopBtn", "MainUI");
    SettingBtn = UIBind::Get<engine::Button>(node(), "SettingBtn", "MainUI");
    pagesPanel = UIBind::Get<PagesPanelView>(node(), "pagesPanel", "MainUI", false);
    toggleGroup = UIBind::Get<UIToggleGroup>(node(), "toggleGroup", "MainUI", false);
    mainPage = UIBind::Get<MainPage>(node(), "mainPage", "MainUI", false);
    shopPage = UIBind::Get<ShopPage>(node(), "shopPage", "MainUI", false);
    dailyPage = UIBind::Get<DailyPage>(node(), "dailyPage", "MainUI", false);
    lifeWidget = UIBind::Get<LifeWidget>(node(), "lifeWidget", "MainUI");
    reward = UIBind::Get<RewardIconItem>(node(), "reward", "MainUI");
}

void MainUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    LogicMng::Instance().ShopLogic.NowShowListType = 0;
    BaseUI::Init(data);
    LogicMng::Instance().GActivityManagerLogic.InitActivityInfo().detach(
        "GActivityManagerLogic::InitActivityInfo");
    // Param counts pages from 1: a Param of 3 opens index 2, the daily page. With 0, a negative
    // value or other parameters, currentIndex keeps the page it had.
    if (auto* params = dynamic_cast<UIOpenEventParams*>(data.get()); params && params->Param > 0)
        currentIndex = params->Param - 1;
    UIBind::Click(SettingBtn, [this] { OnSetting(); });
    UIBind::Click(ShopBtn, [this] { OnShop(); });
    if (reward) reward->node()->setActive(false);
    if (pagesPanel) {
        pagesPanel->initView();
        pagesPanel->OnPageChanged = [this](int index) { pageChanged(index); };
    }
    if (toggleGroup) toggleGroup->selectAction = [this](int index) { selectPage(index); };
    if (mainPage) {
        mainPage->enterGameAction = [this] { enterGame(); };
        mainPage->mainCanClickAction = [this](bool enabled) { setClickEnabled(enabled); };
    }
    if (dailyPage) {
        dailyPage->enterGameAction = [this] { enterGame(); };
        dailyPage->mainCanClickAction = [this](bool enabled) { setClickEnabled(enabled); };
    }
    // Comes after the callbacks are set, because the main page's set-up begins by locking taps and
    // needs mainCanClickAction to reach this screen.
    initPageByIndex(currentIndex);
}

void MainUI::initPageByIndex(int pageIndex) {
    // A negative index falls back to 1, the main page. Since currentIndex is set before the pager
    // moves, a report of the same index in pageChanged does not set the page up a second time.
    currentIndex = pageIndex < 0 ? 1 : pageIndex;
    initChangePages(currentIndex);
    if (pagesPanel) pagesPanel->setPageByIndex(currentIndex);
    // The opening's highlight is drawn whether or not the tab bar takes taps now.
    if (toggleGroup) toggleGroup->updateTogglesGroup(currentIndex);
}

void MainUI::initChangePages(int index) {
    if (index == 0) {
        if (!shopPage) return;
        // Opening the shop page is tracked here, so it counts for a tab, a swipe or an opening
        // straight on that page.
        UIHelp::TrackShopOpened(OpenShopUIFrom::MainButton);
        shopPage->initView();
        return;
    }
    if (index == 1) {
        if (mainPage) mainPage->initView();
    } else if (index == 2) {
        if (dailyPage) dailyPage->initView(false);
    }
    // Reached for each index but 0, which returned above, so the shop page is told it is out of
    // view even if it was not the page just left.
    if (shopPage) shopPage->outView();
}

void MainUI::OnAfterOpen() {
    run(AfterOpenFlow(engine::Ref<MainUI>(this)), "MainUI after open");
}

engine::Task<void> MainUI::AfterOpenFlow(engine::Ref<MainUI> self) {
    if (LogicMng::Instance().UpdateAppRewardLogic.ShowIfNeeded())
        co_await Vastrel::AsyncHelp::WaitUntil(homeOnTop());
    // The main page is left out because its own set-up starts the pass through setClickEnabled.
    if (self->currentIndex != 1) self->checkMainPop();
}

void MainUI::checkMainPop() {
    run(MainPopFlow(engine::Ref<MainUI>(this)), "MainUI home pass");
}

engine::Task<void> MainUI::MainPopFlow(engine::Ref<MainUI> self) {
    // Taps on the settings and shop buttons are refused while the pop-up queue runs, and allowed
    // again when it ends, whatever its result.
    self->canClick = false;
    engine::Task<bool> pass =
        LogicMng::Instance().CheckPopupLogic.PopUpIfNeeded(CheckPopUpkCondition::MainOrder);
    co_await pass;
    self->canClick = true;
}

void MainUI::setClickEnabled(bool enabled) {
    // The lock covers three ways of input: swiping between pages, the tab bar, and the buttons
    // that check canClick.
    if (pagesPanel && pagesPanel->pageView && pagesPanel->pageView->scrollRect)
        pagesPanel->pageView->scrollRect->setEnabled(enabled);
    if (toggleGroup) toggleGroup->isEnabled = enabled;
    canClick = enabled;
    if (currentIndex == 1) checkMainPop();
}

void MainUI::pageChanged(int index) {
    // Drawn even while the tab bar refuses taps: the shop button moves the pager during the main
    // page's set-up too, and the highlighted tab must name the page shown.
    if (toggleGroup) toggleGroup->updateTogglesGroup(index);
    // The pager may report the page already shown; setting it up again would repeat its waits and
    // pop-ups.
    if (index == currentIndex) return;
    currentIndex = index;
    initChangePages(index);
}

void MainUI::selectPage(int index) {
    // Only the pager is moved here. The page's set-up follows when the pager reports the change to
    // pageChanged.
    if (pagesPanel) pagesPanel->movePageByIndex(index);
    if (auto* audio = Vastrel::AudioMng::Instance()) audio->PlaySound("tab_btn", 0.02f);
}

void MainUI::OnShop() {
    if (!canClick) return;
    selectPage(0);
    initChangePages(currentIndex);
}

void MainUI::OnSetting() {
    if (canClick) UIHelp::Open(std::make_shared<MenuUIOpenEventParams>(MenuOpenFrom::Home));
}

void MainUI::enterGame() {
    // Remembers the page that fits the level, since Init falls back on currentIndex when it gets
    // no page number. Other level types leave it as it was.
    if (GameCtrl::Instance().PlayingType == PuzzleType::Regular)
        currentIndex = 1;
    else if (GameCtrl::Instance().PlayingType == PuzzleType::DC)
        currentIndex = 2;
}

void MainUI::PlayInMainPage() {
    if (mainPage) mainPage->OnPlay();
}

void MainUI::showIcons() {
    if (mainPage) mainPage->showIcons();
}

void MainUI::animUpdateLifeFromPos(engine::Vec2 pos, float scale, int count) {
    run(LifeFlightFlow(engine::Ref<MainUI>(this), pos, scale, count), "MainUI life flight");
}

engine::Task<void> MainUI::LifeFlightFlow(engine::Ref<MainUI> self, engine::Vec2 pos, float scale,
                                          int count) {
    RewardIconItem* item = self->reward;
    // Without the reward item or the life icon there is no start or no end for the flight, so
    // nothing is shown.
    if (!item || !self->lifeWidget || !self->lifeWidget->icon) co_return;
    item->updateIconByType(RewardType::UnlimitedLife);
    item->updateCount(count);
    engine::Node* icon = item->node();
    engine::Node* parent = icon->parent();
    // Both ends are turned from world into the parent's local space, because flyItemFromTo places
    // the item by local position. The parent's own offset would otherwise shift the path.
    const engine::Vec2 from = parent->worldToLocal().apply(pos);
    const engine::Vec2 to = parent->worldToLocal().apply(self->lifeWidget->icon->node()->position());
    icon->setLocalScale(scale);
    icon->setActive(true);
    self->flyItemFromTo(icon, {from.x, from.y, 0}, {to.x, to.y, 0}, 1, self->collectTime, false);
    engine::Ref<engine::Node> flying(icon);
    // Waits as long as the tween lasts, as the flight itself is not awaited. The icon is then
    // hidden on arrival and the counter redrawn at once.
    co_await Vastrel::AsyncHelp::Delay(self->collectTime);
    flying->setActive(false);
    self->lifeWidget->UpdateInfo();
    self->lifeWidget->needUpdate = true;
}

MainUI::Vec3 MainUI::flyMiddlePoint(Vec3 from, Vec3 to, bool reverse) {
    // Bends the path to one side of the straight line. From (0, 0) to (300, 600), dx is 100 and dy
    // 200: the middle point is (200, 200), or (100, 400) with reverse, while the line itself
    // passes through (100, 200).
    const float dx = (to.x - from.x) / 3, dy = (to.y - from.y) / 3;
    if (reverse) return {from.x + dx, from.y + 2 * dy, to.z};
    return {from.x + 2 * dx, from.y + dy, to.z};
}

void MainUI::flyItemFromTo(engine::Node* item, Vec3 fPos, Vec3 tPos, float tScale, float tweenTime,
                           bool reverse) {
    item->setLocalPosition({fPos.x, fPos.y});
    const engine::Vec2 start = item->localPosition();
    // Screens are flat: the depth takes part in the middle point only.
    const Vec3 mid = flyMiddlePoint({start.x, start.y, fPos.z}, tPos, reverse);
    // Scale and path start together and last equally long, so the item reaches its final size as
    // it arrives. The coin sound hangs on the path alone and so plays once.
    engine::Tweens::scale(item, tScale, tweenTime);
    engine::Tweens::path(item, {{mid.x, mid.y}, {tPos.x, tPos.y}}, tweenTime, 10).onComplete(playCoin);
}

}  // namespace Quorrel
