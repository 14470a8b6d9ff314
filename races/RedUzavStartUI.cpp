/*
 * Offers the race and shows the window's countdown, redrawing whenever the status object reports a
 * change. The first view in Ready uses up the automatic offer. After a successful join this dialog
 * stays open beneath the reward dialog, whose closing action closes it too.
 */
#include "races/RedUzavStartUI.h"

#include "foundation/clock/DateTimeUtil.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "races/RedUzavData.h"
#include "races/RedUzavJoinUI.h"
#include "ui/UIHelp.h"

namespace Quorrel {

ENGINE_COMPONENT(RedUzavStartUI);

namespace {
RedUzavLogic& logic() {
    return LogicMng::Instance().RedUzavLogic;
}
}  // namespace

GActivity& RedUzavStartUI::race() const {
    return logic().activity;
}

int RedUzavStartUI::secondsLeft() const {
    return logic().getActivityLeftTime();
}

engine::Task<bool> RedUzavStartUI::join() {
    return logic().C2SJoin();
}

void RedUzavStartUI::RegisterEventMessage() {
    // Removed first so that registering twice does not leave two callbacks.
    logic().activity.delListener(this);
    logic().activity.addListener(this, [this] { initView(); });
}

void RedUzavStartUI::UnRegisterEventMessage() {
    logic().activity.delListener(this);
}

void RedUzavStartUI::initView() {
    auto& d = logic().GetCurrentRankData();
    if (logic().activity.status == GActivityStatus::Ready && d.needPopStart) {
        // Saved at once, so the offer does not pop up again after a restart.
        d.needPopStart = false;
        d.popTime = Vastrel::DateTimeUtil::Now();
        DataMng::Instance().OtherData.Save();
    }
    setCountdownText();
}

void RedUzavStartUI::onJoined() {
    const engine::Ref<RedUzavStartUI> self(this);
    if (auto* join = dynamic_cast<RedUzavJoinUI*>(UIHelp::Open("RedUzavJoinUI")))
        join->startAction = [self] {
            if (RedUzavStartUI* d = self.tryGet()) d->closeUI();
        };
}

void RedUzavStartUI::closeUI() {
    canClick = false;
    runCloseAction();
    Close().detach("RedUzavStartUI close");
}

}  // namespace Quorrel
