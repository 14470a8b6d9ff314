/*
 * Shows the coins a video earned and lets the player claim them, with or without watching another
 * video. SetFrom supplies the amount, the buttons and the source after each opening. Both claim
 * paths share canClick, so one tap wins. ClaimAndWatch forms a loop: an earned video opens this
 * screen again with the same source, and an unearned one leads back to the offer.
 */
#include "monetization/RewardedVideoDoneUI.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/RewardedVideoUI.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"

namespace Quorrel {

ENGINE_COMPONENT(RewardedVideoDoneUI);

using Vastrel::UI::UIBind;

namespace {

constexpr const char* kOwner = "RewardedVideoDoneUI";

void setShown(engine::Button* button, bool shown) {
    if (button) button->node()->setActive(shown);
}

}  // namespace

void RewardedVideoDoneUI::OnCreate() {
    BaseUI::OnCreate();
    CashTxt = UIBind::Get<engine::Text>(node(), "CashTxt", kOwner);
    ClaimBtn = UIBind::Get<engine::Button>(node(), "ClaimBtn", kOwner);
    BigClaimBtn = UIBind::Get<engine::Button>(node(), "BigClaimBtn", kOwner);
    ClaimandWatchBtn = UIBind::Get<engine::Button>(node(), "ClaimandWatchBtn", kOwner);
    CoinTF = UIBind::Child(node(), "CoinTF", kOwner);
}

// Both claim buttons run the same handler; SetFrom decides which of them is visible.
void RewardedVideoDoneUI::RegisterEventMessage() {
    UIBind::Click(ClaimBtn, [this] { OnClaim(); });
    UIBind::Click(BigClaimBtn, [this] { OnClaim(); });
    UIBind::Click(ClaimandWatchBtn, [this] { OnClaimAndWatch(); });
}

void RewardedVideoDoneUI::SetFrom(RewardedVideoUIFrom uiFrom) {
    from = uiFrom;
    // Worked out for GameButton whatever uiFrom is, so the amount does not depend on who opened
    // the screen. The offer screen makes the same call.
    addCashNum = AdLogic::CalcRVCash(RewardedAdFrom::GameButton);
    if (CashTxt) CashTxt->setText("+" + std::to_string(addCashNum));
    // While another video is allowed, the small claim button stands beside the watch button;
    // otherwise the big claim button stands alone.
    const bool again = LogicMng::Instance().AdLogic.CanWatchRVInGame();
    setShown(ClaimandWatchBtn, again);
    setShown(ClaimBtn, again);
    setShown(BigClaimBtn, !again);
}

void RewardedVideoDoneUI::OnClaim() {
    if (!canClick) return;
    canClick = false;
    run(Claim(engine::Ref<RewardedVideoDoneUI>(this)), "RewardedVideoDoneUI claim");
}

engine::Task<void> RewardedVideoDoneUI::Claim(engine::Ref<RewardedVideoDoneUI> self) {
    auto fly = UIHelp::FlyCash(self->addCashNum, true, CashBarType::WithPlusButton, self->CoinTF, 8);
    co_await fly;
    auto close = self->Close();
    co_await close;
}

void RewardedVideoDoneUI::OnClaimAndWatch() {
    // Tested before canClick is cleared, so a tap that finds no video leaves the plain claim
    // usable.
    if (!LogicMng::Instance().AdLogic.IsRVAvailable()) {
        UIHelp::Prompt(RewardedVideoUI::NoVideoText, "NOTICE");
        return;
    }
    if (!canClick) return;
    canClick = false;
    run(ClaimAndWatch(engine::Ref<RewardedVideoDoneUI>(this), from), "RewardedVideoDoneUI claim and watch");
}

// The source comes in as a copy because it is needed after the screen has closed; self is not
// touched from then on.
engine::Task<void> RewardedVideoDoneUI::ClaimAndWatch(engine::Ref<RewardedVideoDoneUI> self,
                                                      RewardedVideoUIFrom from) {
    auto fly = UIHelp::FlyCash(self->addCashNum, true, CashBarType::WithPlusButton, self->CoinTF, 8);
    co_await fly;
    auto close = self->Close();
    co_await close;
    // The source is kept for counting: CloseShop is counted as CloseIAPShop, GameButton as
    // GameButton.
    auto video = LogicMng::Instance().AdLogic.ShowRewarded(ToRewardedAdFrom(from));
    const bool earned = co_await video;
    if (earned) {
        // The cast gives null if no such screen came up, and SetFrom is then skipped.
        if (auto* done = dynamic_cast<RewardedVideoDoneUI*>(UIHelp::Open(UIName::RewardedVideoDoneUI)))
            done->SetFrom(from);
    } else if (auto* offer = dynamic_cast<RewardedVideoUI*>(UIHelp::Open(UIName::RewardedVideoUI))) {
        // Back to the offer, where the player can try again or close.
        offer->SetFrom(from);
    }
}

}  // namespace Quorrel
