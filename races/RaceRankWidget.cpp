/*
 * Drives a race's level-clear panel. initView picks the view from the race's status, the other
 * race and the network; it runs on enabling, on the race's listener call, when the room window
 * closes and after a join. Fetching the result and joining continue in detached coroutines, which
 * hold a weak reference and look the widget up again after each wait. onStartBtnClick clears
 * canClick, and a shown initView or the end of a join sets it again.
 */
#include "races/RaceRankWidget.h"

#include "engine/anim/Animator.h"
#include "engine/res/SpriteAtlas.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "foundation/core/DisplayUtil.h"
#include "foundation/core/Util.h"
#include "foundation/registry/LogicMng.h"
#include "level/LevelClearUI.h"
#include "races/RaceRankItemData.h"
#include "races/RaceUI.h"
#include "races/RaceView.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"

namespace Quorrel {

using Vastrel::UI::UIBind;

void RaceRankWidget::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Component::configure(properties, context);
    iconArray = properties.value("iconArray", iconArray);
}

void RaceRankWidget::awake() {
    engine::Node* n = node();
    activeNode = UIBind::Child(n, "activeNode", owner());
    notActiveNode = UIBind::Child(n, "notActiveNode", owner());
    noNetworkNode = UIBind::Child(n, "noNetworkNode", owner());
    clockAnim = UIBind::Get<engine::Animator>(n, "clockAnim", owner());
    countdownText = UIBind::Get<engine::Text>(n, "countdownText", owner());
    resultNode = UIBind::Child(n, "resultNode", owner());
    reward = UIBind::Get<engine::Image>(n, "reward", owner());
    // Labels must be numbered from 0 without gaps: with resultDes0, resultDes1 and resultDes3 the
    // loop stops at 2 and the last one is not collected.
    for (int i = 0;; ++i) {
        auto* t = UIBind::Get<engine::Text>(n, "resultDes" + std::to_string(i), owner(), false);
        if (!t) break;
        resultDesArray.push_back(t);
    }
    claimBtn = UIBind::Get<engine::Button>(n, "claimBtn", owner(), false);
    claim4Btn = UIBind::Get<engine::Button>(n, "claim4Btn", owner(), false);
    rewardNode = UIBind::Child(n, "rewardNode", owner());
    noRewardNode = UIBind::Child(n, "noRewardNode", owner());
    rankNode = UIBind::Child(n, "rankNode", owner());
    startBtn = UIBind::Get<engine::Button>(n, "startBtn", owner(), false);
    UIBind::Click(startBtn, [this] { onStartBtnClick(); });
    UIBind::Click(claimBtn, [this] { onClaimBtnClick(); });
    UIBind::Click(claim4Btn, [this] { onClaimBtnClick(); });
}

void RaceRankWidget::onEnable() {
    initView();
    // Dropping an earlier registration first avoids a double redraw per notification.
    race().delListener(this);
    race().addListener(this, [this] { initView(); });
}

void RaceRankWidget::onDisable() {
    race().delListener(this);
}

void RaceRankWidget::update() {
    if (race().status == GActivityStatus::Go) setCountdownText();
}

void RaceRankWidget::setCountdownText() {
    if (countdownText) countdownText->setText(Vastrel::DisplayUtil::GetSecondsToSting(secondsLeft()));
}

void RaceRankWidget::initView() {
    // Runs even when the panel is then folded, so an override can't rely on the panel being
    // visible.
    beforeView();
    RaceView::show(activeNode, false);
    RaceView::show(notActiveNode, false);
    RaceView::show(resultNode, false);
    const GActivityStatus s = race().status;
    const GActivityStatus other = otherRace().status;
    const bool off = !RaceView::inPlay(s) || !checkLevelClearActive();
    // A race in Result yields to one that is Ready or Go and has its panel active for this level;
    // two races in Result do not yield to each other.
    const bool givesWay = s == GActivityStatus::Result &&
                          (other == GActivityStatus::Ready || other == GActivityStatus::Go) &&
                          otherCheckLevelClearActive();
    if (off || givesWay) {
        RaceView::fold(node(), false);
        if (off) RaceView::show(noNetworkNode, false);
        return;
    }
    RaceView::fold(node(), true);
    canClick = true;
    const bool reachable = Vastrel::Util::IsInternetReachable();
    RaceView::show(noNetworkNode, !reachable);
    RaceView::show(activeNode, reachable && s == GActivityStatus::Go);
    RaceView::show(notActiveNode, reachable && s == GActivityStatus::Ready);
    RaceView::show(resultNode, reachable && s == GActivityStatus::Result);
    // Offline stops here, so no rank list is requested and the clock is left alone.
    if (!reachable) return;
    if (s == GActivityStatus::Go) {
        setCountdownText();
        if (clockAnim) clockAnim->play("gameclock1");
        initRankView();
    } else if (s == GActivityStatus::Result) {
        if (clockAnim) clockAnim->play("gameclock3");
        initResultView();
    }
}

void RaceRankWidget::initResultView() {
    ResultFlow(engine::Ref<RaceRankWidget>(this)).detach("RaceRankWidget::initResultView");
}

engine::Task<void> RaceRankWidget::ResultFlow(engine::Ref<RaceRankWidget> self) {
    RaceRankWidget* w = self.tryGet();
    if (!w) co_return;
    // Both prize nodes stay hidden until the fetch ends, so an earlier outcome does not show
    // during the wait.
    RaceView::show(w->rewardNode, false);
    RaceView::show(w->noRewardNode, false);
    co_await w->fetchRankList();
    w = self.tryGet();
    if (!w) co_return;
    // The fetch's result is not read: the saved row decides, and without one both nodes stay
    // hidden.
    const RaceRankItemData* own = w->ownSavedRow();
    if (!own) co_return;
    // Rank 1 maps to index 0. With three pictures, rank 3 gets a prize and rank 4 does not; an
    // unset rank 0 gives -1, which means no prize and no label.
    const int i = own->rank - 1;
    const bool prize = i >= 0 && size_t(i) < w->iconArray.size();
    if (prize && w->reward) w->reward->sprite = w->iconArray[size_t(i)];
    RaceView::show(w->rewardNode, prize);
    RaceView::show(w->noRewardNode, !prize);
    for (size_t j = 0; j < w->resultDesArray.size(); ++j) RaceView::show(w->resultDesArray[j], int(j) == i);
}

bool RaceRankWidget::checkLevelClearAnimFinished() {
    auto* manager = Vastrel::UI::UIManager::Instance();
    auto* screen = manager ? dynamic_cast<LevelClearUI*>(manager->GetUIByName("LevelclearUI")) : nullptr;
    // With no manager or no such screen open there is nothing to wait for, so taps count.
    return screen ? screen->getCanClick() : true;
}

void RaceRankWidget::onStartBtnClick() {
    if (!canClick || !checkLevelClearAnimFinished()) return;
    // Cleared before the avatar window opens, so further taps do not open it again; the join
    // follows from the callback.
    canClick = false;
    const engine::Ref<RaceRankWidget> self(this);
    LogicMng::Instance().AvatarLogic.openAvatarUI(
        [self] {
            if (RaceRankWidget* w = self.tryGet()) w->doStartBtnClick();
        },
        true);
}

void RaceRankWidget::doStartBtnClick() {
    JoinFlow(engine::Ref<RaceRankWidget>(this)).detach("RaceRankWidget::doStartBtnClick");
}

engine::Task<void> RaceRankWidget::JoinFlow(engine::Ref<RaceRankWidget> self) {
    RaceRankWidget* w = self.tryGet();
    if (!w) co_return;
    const bool joined = co_await w->join();
    w = self.tryGet();
    if (!w) co_return;
    // The status is read after the wait, because a successful join alone does not open the screen;
    // the race must also be in Go.
    if (joined && w->race().status == GActivityStatus::Go) UIHelp::Open(w->joinedUI());
    w->initView();
    w->canClick = true;
}

// Pays nothing itself: both claim buttons just open the room window, and canClick stays set.
void RaceRankWidget::onClaimBtnClick() {
    if (!canClick || !checkLevelClearAnimFinished()) return;
    openRoom();
}

void RaceRankWidget::openRoom() {
    auto* room = dynamic_cast<RaceUI*>(UIHelp::Open(roomUI()));
    if (!room) return;
    const engine::Ref<RaceRankWidget> self(this);
    room->closeAction = [self] {
        if (RaceRankWidget* w = self.tryGet()) w->initView();
    };
}

}  // namespace Quorrel
