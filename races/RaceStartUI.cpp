/*
 * Drives a race's start dialog from tap to joined race. A start tap opens the profile editor,
 * whose callback starts the join; a join that leaves the race in Go calls onJoined, and any other
 * outcome redraws the dialog. canClick guards the whole sequence.
 */
#include "races/RaceStartUI.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/core/DisplayUtil.h"
#include "foundation/registry/LogicMng.h"
#include "ui/UIBind.h"

namespace Quorrel {

using Vastrel::UI::UIBind;

void RaceStartUI::OnCreate() {
    BaseUI::OnCreate();
    engine::Node* n = node();
    startBtn = UIBind::Get<engine::Button>(n, "startBtn", owner());
    rankCountdownText = UIBind::Get<engine::Text>(n, "rankCountdownText", owner(), false);
    closeBtn = UIBind::Get<engine::Button>(n, "closeBtn", owner());
    UIBind::Click(startBtn, [this] { onStartBtnClick(); });
    UIBind::Click(closeBtn, [this] { onCloseBtnClick(); });
}

void RaceStartUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    initView();
}

void RaceStartUI::update() {
    setCountdownText();
}

void RaceStartUI::setCountdownText() {
    if (!rankCountdownText) return;
    if (race().status == GActivityStatus::Ready)
        rankCountdownText->setText(Vastrel::DisplayUtil::GetSecondsToSting(secondsLeft()));
    else
        rankCountdownText->setText("");
}

void RaceStartUI::onStartBtnClick() {
    if (!canClick) return;
    // Cleared before the editor opens, so a second tap cannot start a second join, and the close
    // button is ignored too until JoinFlow sets it back.
    canClick = false;
    const engine::Ref<RaceStartUI> self(this);
    LogicMng::Instance().AvatarLogic.openAvatarUI(
        [self] {
            if (RaceStartUI* w = self.tryGet()) w->doStartBtnClick();
        },
        true);
}

void RaceStartUI::doStartBtnClick() {
    JoinFlow(engine::Ref<RaceStartUI>(this)).detach("RaceStartUI::doStartBtnClick");
}

engine::Task<void> RaceStartUI::JoinFlow(engine::Ref<RaceStartUI> self) {
    RaceStartUI* w = self.tryGet();
    if (!w) co_return;
    const bool joined = co_await w->join();
    // The dialog may have been destroyed during the join, so it is looked up again.
    w = self.tryGet();
    if (!w) co_return;
    // A successful join is not enough: if the status is not Go, the dialog stays open for another
    // try.
    if (joined && w->race().status == GActivityStatus::Go) {
        w->onJoined();
        co_return;
    }
    w->initView();
    w->canClick = true;
}

void RaceStartUI::onCloseBtnClick() {
    if (!canClick) return;
    canClick = false;
    closeUI();
}

}  // namespace Quorrel
