#include "races/RedUzavStartUI.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/core/DisplayUtil.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "races/RedUzavData.h"
#include "races/RedUzavJoinUI.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"

namespace Quorrel {

ENGINE_COMPONENT(RedUzavStartUI);

using Vastrel::UI::UIBind;

namespace {
constexpr const char* kOwner = "RedUzavStartUI";
RedUzavLogic& logic() {
    return LogicMng::Instance().RedUzavLogic;
}
}  // namespace

void RedUzavStartUI::OnCreate() {
    BaseUI::OnCreate();
    engine::Node* n = node();
    startBtn = UIBind::Get<engine::Button>(n, "startBtn", kOwner);
    rankCountdownText = UIBind::Get<engine::Text>(n, "rankCountdownText", kOwner, false);
    closeBtn = UIBind::Get<engine::Button>(n, "closeBtn", kOwner);
    UIBind::Click(startBtn, [this] { onStartBtnClick(); });
    UIBind::Click(closeBtn, [this] { onCloseBtnClick(); });
}

void RedUzavStartUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    initView();
}

void RedUzavStartUI::RegisterEventMessage() {
    logic().activity.delListener(this);
    logic().activity.addListener(this, [this] { initView(); });
}

void RedUzavStartUI::UnRegisterEventMessage() {
    logic().activity.delListener(this);
}

void RedUzavStartUI::update() {
    setCountdownText();
}

void RedUzavStartUI::initView() {
    auto& d = logic().GetCurrentRankData();
    if (logic().activity.status == GActivityStatus::Ready && d.needPopStart) {
        d.needPopStart = false;
        d.popTime = Vastrel::DateTimeUtil::Now();
        DataMng::Instance().OtherData.Save();
    }
    setCountdownText();
}

void RedUzavStartUI::setCountdownText() {
    if (!rankCountdownText) return;
    if (logic().activity.status == GActivityStatus::Ready)
        rankCountdownText->setText(Vastrel::DisplayUtil::GetSecondsToSting(logic().getActivityLeftTime()));
    else
        rankCountdownText->setText("");
}

void RedUzavStartUI::onStartBtnClick() {
    if (!canClick) return;
    canClick = false;
    const engine::Ref<RedUzavStartUI> self(this);
    LogicMng::Instance().AvatarLogic.openAvatarUI(
        [self] {
            if (RedUzavStartUI* w = self.tryGet()) w->doStartBtnClick();
        },
        true);
}

void RedUzavStartUI::doStartBtnClick() {
    JoinFlow(engine::Ref<RedUzavStartUI>(this)).detach("RedUzavStartUI::doStartBtnClick");
}

engine::Task<void> RedUzavStartUI::JoinFlow(engine::Ref<RedUzavStartUI> self) {
    const bool joined = co_await logic().C2SJoin();
    RedUzavStartUI* w = self.tryGet();
    if (!w) co_return;
    if (joined && logic().activity.status == GActivityStatus::Go) {
        if (auto* join = dynamic_cast<RedUzavJoinUI*>(UIHelp::Open("RedUzavJoinUI")))
            join->startAction = [self] {
                if (RedUzavStartUI* d = self.tryGet()) d->closeUI();
            };
        co_return;
    }
    w->initView();
    w->canClick = true;
}

void RedUzavStartUI::onCloseBtnClick() {
    if (!canClick) return;
    canClick = false;
    closeUI();
}

void RedUzavStartUI::closeUI() {
    canClick = false;
    runCloseAction();
    Close().detach("RedUzavStartUI close");
}

}  // namespace Quorrel
