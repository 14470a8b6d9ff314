/*
 * Invites the player into a race and hands over to the room window after the join. Creation
 * collects the text nodes, initView fills them and uses up the saved start flag, and onJoined
 * opens the room and closes this dialog. The opener's callback runs from closeUI, which the room's
 * close action calls if the dialog object still exists by then.
 */
#include "races/VadEridStartUI.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "foundation/config/GameConfig.h"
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
VadEridLogic& logic() {
    return LogicMng::Instance().VadEridLogic;
}
}  // namespace

void VadEridStartUI::OnCreate() {
    RaceStartUI::OnCreate();
    engine::Node* n = node();
    // The texts must be numbered from des0 without a gap: the first missing name ends the list.
    for (int i = 0;; ++i) {
        auto* t = UIBind::Get<engine::Text>(n, "des" + std::to_string(i), owner(), false);
        if (!t) break;
        desArray.push_back(t);
    }
    levelDes = UIBind::Get<engine::Text>(n, "levelDes", owner());
}

GActivity& VadEridStartUI::race() const {
    return logic().activity;
}

int VadEridStartUI::secondsLeft() const {
    return logic().getDurationLeftTime();
}

engine::Task<bool> VadEridStartUI::join() {
    return logic().C2SJoin();
}

void VadEridStartUI::initView() {
    if (levelDes) {
        std::string text = levelDes->text();
        // The placeholder is gone after the first replacement, so a later initView finds none and
        // leaves the text alone.
        if (auto at = text.find("v1"); at != std::string::npos) {
            text.replace(at, 2, std::to_string(GameConfig::VadEridActivity::RaceLevels()));
            levelDes->setText(text);
        }
    }
    auto& d = logic().GetCurrentRankData();
    if (logic().activity.status == GActivityStatus::Ready && d.needPopStart) {
        // Cleared and saved together, so the saved record no longer calls for this dialog.
        d.needPopStart = false;
        DataMng::Instance().OtherData.Save();
    }
    setCountdownText();
    engine::Log::info(std::string("<color=green>VadEridStartUI-->initView</color> ") +
                      (d.needPopStart ? "True" : "False"));
    // A place from a race outside this window does not count: lastRank 2 shows des2 for a race in
    // this window and des0 otherwise.
    const bool thisWindow = d.startTime <= d.raceTime && d.raceTime <= d.endTime;
    const int k = thisWindow ? d.lastRank : 0;
    for (size_t i = 0; i < desArray.size(); ++i) RaceView::show(desArray[i], int(i) == k);
}

void VadEridStartUI::onJoined() {
    const engine::Ref<VadEridStartUI> self(this);
    if (auto* room = dynamic_cast<RaceUI*>(UIHelp::Open("VadEridUI"))) {
        room->closeAction = [self] {
            if (VadEridStartUI* d = self.tryGet()) d->closeUI();
        };
        // The room follows this dialog: a running pop-up pass waits for the room as well, so
        // its next window does not open over the room the player is looking at.
        LogicMng::Instance().CheckPopupLogic.WillPopUI("VadEridUI");
    }
    Close().detach("VadEridStartUI close");
}

void VadEridStartUI::closeUI() {
    canClick = false;
    runCloseAction();
    auto* manager = Vastrel::UI::UIManager::Instance();
    // After onJoined this dialog may already be off the screen stack; the check avoids closing it
    // a second time.
    if (manager && manager->GetUIByName("VadEridStartUI") == this) Close().detach("VadEridStartUI close");
}

}  // namespace Quorrel
