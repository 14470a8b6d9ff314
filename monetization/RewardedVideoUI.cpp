/*
 * Offers coins for a video and, once one is earned, replaces itself with the done screen. SetFrom
 * must follow each opening, since it sets the amount, the source and the switch. OnWatch checks
 * for a video, stores the switch's choice and starts Watch, which either frees the buttons again
 * or hands the source on to the done screen.
 */
#include "monetization/RewardedVideoUI.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/RewardedVideoDoneUI.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"

namespace Quorrel {

ENGINE_COMPONENT(RewardedVideoUI);

using Vastrel::UI::UIBind;

namespace {
constexpr const char* kOwner = "RewardedVideoUI";
}

void RewardedVideoUI::OnCreate() {
    BaseUI::OnCreate();
    CashTxt = UIBind::Get<engine::Text>(node(), "CashTxt", kOwner);
    NotShowAgain = UIBind::Get<engine::Toggle>(node(), "NotShowAgain", kOwner);
    CloseBtn = UIBind::Get<engine::Button>(node(), "CloseBtn", kOwner);
    WatchBtn = UIBind::Get<engine::Button>(node(), "WatchBtn", kOwner);
}

void RewardedVideoUI::RegisterEventMessage() {
    UIBind::Click(WatchBtn, [this] { OnWatch(); });
    // Close() returns a task; this handler cannot wait for it, so the task runs detached under a
    // name.
    UIBind::Click(CloseBtn, [this] { Close().detach("RewardedVideoUI close"); });
}

void RewardedVideoUI::SetFrom(RewardedVideoUIFrom uiFrom) {
    from = uiFrom;
    addCashNum = AdLogic::CalcRVCash(RewardedAdFrom::GameButton);
    if (CashTxt) CashTxt->setText("+" + std::to_string(addCashNum));
    if (NotShowAgain) {
        // The switch shows just for the in-level button, and just while the offer is still on.
        NotShowAgain->node()->setActive(from == RewardedVideoUIFrom::GameButton &&
                                        DataMng::Instance().OtherData.IsRVShowMeAgain);
        // Preset to on, without telling listeners. A player who leaves it alone therefore turns
        // the offer off with the next watch.
        NotShowAgain->setIsOnWithoutNotify(true);
    }
}

void RewardedVideoUI::OnWatch() {
    // Comes before canClick is cleared, so the player can tap again after the message.
    if (!LogicMng::Instance().AdLogic.IsRVAvailable()) {
        UIHelp::Prompt(NoVideoText, "NOTICE");
        return;
    }
    if (!canClick) return;
    canClick = false;
    // Read whether it shows or not: a watch from the shop's offer ends the offer for the
    // in-level button too.
    if (NotShowAgain && NotShowAgain->isOn()) {
        auto& other = DataMng::Instance().OtherData;
        // Saved before the video starts, so the choice holds even if the video is not earned.
        other.IsRVShowMeAgain = false;
        other.Save();
    }
    run(Watch(engine::Ref<RewardedVideoUI>(this), from), "RewardedVideoUI watch");
}

engine::Task<void> RewardedVideoUI::Watch(engine::Ref<RewardedVideoUI> self, RewardedVideoUIFrom from) {
    auto video = LogicMng::Instance().AdLogic.ShowRewarded(ToRewardedAdFrom(from));
    const bool earned = co_await video;
    if (!earned) {
        // The screen stays open after an unearned video, so the tap lock from OnWatch has to be
        // lifted here.
        self->canClick = true;
        co_return;
    }
    // Announced before the close, so the pop-up pass expects the done screen.
    LogicMng::Instance().CheckPopupLogic.WillPopUI(std::string(UIName::RewardedVideoDoneUI));
    // Not waited for: the done screen opens without waiting for this one to finish closing.
    self->Close().detach("RewardedVideoUI close");
    if (auto* done = dynamic_cast<RewardedVideoDoneUI*>(UIHelp::Open(UIName::RewardedVideoDoneUI)))
        done->SetFrom(from);
}

}  // namespace Quorrel
