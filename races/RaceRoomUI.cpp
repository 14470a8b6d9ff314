/*
 * Runs the shared part of a race room window: it binds the template parts once, then redraws
 * through the subclass's initView on Init and whenever the race notifies its listeners. While the
 * status is Go, update rewrites the countdown. The rank table is loaded by a coroutine that keeps
 * a Ref to the window and, after the wait, checks that the window still exists and has not closed
 * meanwhile.
 */
#include "races/RaceRoomUI.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Input.h"
#include "engine/ui/Text.h"
#include "events/RankItemsTip.h"
#include "foundation/core/DisplayUtil.h"
#include "foundation/registry/LogicMng.h"
#include "races/RaceRowItem.h"
#include "races/RaceView.h"
#include "ui/UIBind.h"

namespace Quorrel {

using Vastrel::UI::UIBind;

void RaceRoomUI::OnCreate() {
    BaseUI::OnCreate();
    engine::Node* n = node();
    duringNode = UIBind::Child(n, "duringNode", owner());
    goNode = UIBind::Child(n, "goNode", owner());
    countdownText = UIBind::Get<engine::Text>(n, "countdownText", owner());
    resultNode = UIBind::Child(n, "resultNode", owner());
    resultClockAnim = UIBind::Get<engine::Animator>(n, "resultClockAnim", owner());
    waitNode = UIBind::Child(n, "waitNode", owner());
    displayNode = UIBind::Child(n, "displayNode", owner());
    networkErrorNode = UIBind::Child(n, "networkErrorNode", owner());
    rankNode = UIBind::Child(n, "rankNode", owner());
    boxTip = UIBind::Get<RankItemsTip>(n, "boxTip", owner());
    closeBtn = UIBind::Get<engine::Button>(n, "closeBtn", owner());
}

void RaceRoomUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    initView();
    hideBoxTips();
}

void RaceRoomUI::RegisterEventMessage() {
    // Removing this window's listener first keeps a repeated registration from running initView
    // twice for one change.
    race().delListener(this);
    race().addListener(this, [this] { initView(); });
}

void RaceRoomUI::UnRegisterEventMessage() {
    race().delListener(this);
    // A load begun at count 0 finds 1 here after its wait and stops, even if the same window has
    // been opened again by then.
    ++closings;
}

void RaceRoomUI::update() {
    if (race().status == GActivityStatus::Go) setCountdownText();
    if (engine::Input::pointerHeld()) hideBoxTips();
}

void RaceRoomUI::setCountdownText() {
    if (countdownText) countdownText->setText(Vastrel::DisplayUtil::GetSecondsToSting(secondsLeft()));
}

// Outside Go and Result only duringNode is switched off; the parts under the other pointers keep
// their last state until the next Go or Result call sets them.
bool RaceRoomUI::showStatusParts() {
    const GActivityStatus s = race().status;
    const bool during = s == GActivityStatus::Go || s == GActivityStatus::Result;
    RaceView::show(duringNode, during);
    if (!during) return false;
    RaceView::show(goNode, s == GActivityStatus::Go);
    RaceView::show(resultNode, s == GActivityStatus::Result);
    if (s == GActivityStatus::Go) setCountdownText();
    if (s == GActivityStatus::Result) {
        if (resultClockAnim) resultClockAnim->play("gameclock3");
        updateMyRank();
    }
    return true;
}

void RaceRoomUI::initRankView() {
    RankViewFlow(engine::Ref<RaceRoomUI>(this)).detach("RaceRoomUI::initRankView");
}

// Static, with the Ref passed by value, so the coroutine frame owns its handle and does not lean
// on a raw this pointer across the wait.
engine::Task<void> RaceRoomUI::RankViewFlow(engine::Ref<RaceRoomUI> self) {
    RaceRoomUI* w = self.tryGet();
    if (!w) co_return;
    // Status and closing count must be read before the wait, as they are what the result is
    // checked against.
    const GActivityStatus s0 = w->race().status;
    const int showing = w->closings;
    RaceView::show(w->waitNode, true);
    RaceView::show(w->displayNode, false);
    RaceView::show(w->networkErrorNode, false);
    const bool ok = co_await w->fetchRankList();
    // The window may be gone after the wait, so the raw pointer is fetched again before any use.
    w = self.tryGet();
    if (!w || showing != w->closings) co_return;
    RaceView::show(w->networkErrorNode, !ok);
    RaceView::show(w->waitNode, false);
    if (!ok) co_return;
    // If the status moved on, say from Go to Result, the table stays hidden and unbound, but
    // afterLoad still runs with false.
    const bool same = w->race().status == s0;
    if (same) {
        // Row views made under a hidden table would wake only when it shows, too late to draw.
        RaceView::show(w->displayNode, true);
        w->bindRows();
    }
    w->afterLoad(same);
}

void RaceRoomUI::hideBoxTips() {
    if (boxTip && boxTip->node()->activeSelf()) boxTip->hideItemsTips();
}

void RaceRoomUI::showBoxTips(const std::vector<RewardData>& list, engine::Vec2 position) {
    if (boxTip && !boxTip->node()->activeSelf()) boxTip->showItemsTips(list, position);
}

void RaceRoomUI::changeAvatar(RaceRowItem* row) {
    if (!row || !row->row() || !row->row()->isSelf) return;
    const engine::Ref<RaceRoomUI> self(this);
    const engine::Ref<RaceRowItem> view(row);
    LogicMng::Instance().AvatarLogic.openAvatarUI(
        [self, view] {
            RaceRoomUI* w = self.tryGet();
            RaceRowItem* v = view.tryGet();
            if (!w || !v) return;
            // The profile is refreshed before the saved row is read, so the row shows the name and
            // avatar as they stand after the refresh.
            w->refreshSelfProfile();
            if (const RaceRankItemData* own = w->ownSavedRow()) {
                v->RefreshName(own->playerName);
                v->RefreshHead(own->avatarImageIndex);
            }
        },
        false);
}

void RaceRoomUI::closeUI() {
    canClick = false;
    // The opener's callback runs before Close is called, so it must not count on this window being
    // gone.
    runCloseAction();
    Close().detach("RaceRoomUI close");
}

}  // namespace Quorrel
