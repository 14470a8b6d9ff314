#include "races/VadEridStartUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/DisplayUtil.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "races/RaceView.h"
#include "races/VadEridData.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIManager.h"

namespace Quorrel {

ENGINE_COMPONENT(VadEridStartUI);

using Vastrel::UI::UIBind;

namespace {
constexpr const char* kOwner = "VadEridStartUI";
VadEridLogic& logic() {
    return LogicMng::Instance().VadEridLogic;
}
}  // namespace

void VadEridStartUI::OnCreate() {
    BaseUI::OnCreate();
    engine::Node* n = node();
    startBtn = UIBind::Get<engine::Button>(n, "startBtn", kOwner);
    rankCountdownText = UIBind::Get<engine::Text>(n, "rankCountdownText", kOwner, false);
    for (int i = 0;; ++i) {
        auto* t = UIBind::Get<engine::Text>(n, "des" + std::to_string(i), kOwner, false);
        if (!t) break;
        desArray.push_back(t);
    }
    levelDes = UIBind::Get<engine::Text>(n, "levelDes", kOwner);
    closeBtn = UIBind::Get<engine::Button>(n, "closeBtn", kOwner);
    UIBind::Click(startBtn, [this] { onStartBtnClick(); });
    UIBind::Click(closeBtn, [this] { onCloseBtnClick(); });
}

void VadEridStartUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    initView();
}

void VadEridStartUI::update() {
    setCountdownText();
}

void VadEridStartUI::initView() {
    if (levelDes) {
        std::string text = levelDes->text();
        if (auto at = text.find("v1"); at != std::string::npos) {
            text.replace(at, 2, std::to_string(GameConfig::VadEridActivity::RaceLevels()));
            levelDes->setText(text);
        }
    }
    auto& d = logic().GetCurrentRankData();
    if (logic().activity.status == GActivityStatus::Ready && d.needPopStart) {
        d.needPopStart = false;
        DataMng::Instance().OtherData.Save();
    }
    setCountdownText();
    engine::Log::info(std::string("<color=green>VadEridStartUI-->initView</color> ") +
                      (d.needPopStart ? "True" : "False"));
    const bool thisWindow = d.startTime <= d.raceTime && d.raceTime <= d.endTime;
    const int k = thisWindow ? d.lastRank : 0;
    for (size_t i = 0; i < desArray.size(); ++i) RaceView::show(desArray[i], int(i) == k);
}

void VadEridStartUI::setCountdownText() {
    if (!rankCountdownText) return;
    if (logic().activity.status == GActivityStatus::Ready)
        rankCountdownText->setText(Vastrel::DisplayUtil::GetSecondsToSting(logic().getDurationLeftTime()));
    else
        rankCountdownText->setText("");
}

void VadEridStartUI::onStartBtnClick() {
    if (!canClick) return;
    canClick = false;
    const engine::Ref<VadEridStartUI> self(this);
    LogicMng::Instance().AvatarLogic.openAvatarUI(
        [self] {
            if (VadEridStartUI* w = self.tryGet()) w->doStartBtnClick();
        },
        true);
}

void VadEridStartUI::doStartBtnClick() {
    JoinFlow(engine::Ref<VadEridStartUI>(this)).detach("VadEridStartUI::doStartBtnClick");
}

engine::Task<void> VadEridStartUI::JoinFlow(engine::Ref<VadEridStartUI> self) {
    const bool joined = co_await logic().C2SJoin();
    VadEridStartUI* w = self.tryGet();
    if (!w) co_return;
    if (joined && logic().activity.status == GActivityStatus::Go) {
        if (auto* room = dynamic_cast<RaceUI*>(UIHelp::Open("VadEridUI")))
            room->closeAction = [self] {
                if (VadEridStartUI* d = self.tryGet()) d->closeUI();
            };
        w->Close().detach("VadEridStartUI close");
        co_return;
    }
    w->initView();
    w->canClick = true;
}

void VadEridStartUI::onCloseBtnClick() {
    if (!canClick) return;
    canClick = false;
    closeUI();
}

void VadEridStartUI::closeUI() {
    canClick = false;
    runCloseAction();
    auto* manager = Vastrel::UI::UIManager::Instance();
    if (manager && manager->GetUIByName("VadEridStartUI") == this) Close().detach("VadEridStartUI close");
}

}  // namespace Quorrel
