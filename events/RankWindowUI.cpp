/*
 * Shows the league countdown and offers two ways out, go and close. Go leads through the avatar
 * window first, and its callback then starts play from the home page where that applies and closes
 * this window. Both ways clear canClick before closing, so later clicks return early.
 */
#include "events/RankWindowUI.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "events/RankCountdownFace.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "ui/MainUI.h"
#include "ui/UIBind.h"
#include "ui/UIManager.h"

namespace Quorrel {

ENGINE_COMPONENT(RankWindowUI);

using Vastrel::UI::UIBind;

namespace {
constexpr const char* kOwner = "RankWindowUI";
}

void RankWindowUI::OnCreate() {
    BaseUI::OnCreate();
    engine::Node* n = node();
    goBtn = UIBind::Get<engine::Button>(n, "goBtn", kOwner);
    closeBtn = UIBind::Get<engine::Button>(n, "closeBtn", kOwner);
    rankCountdownText = UIBind::Get<engine::Text>(n, "rankCountdownText", kOwner, false);
    UIBind::Click(closeBtn, [this] { onCloseBtnClick(); });
    UIBind::Click(goBtn, [this] { onGoBtnClick(); });
}

void RankWindowUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    // Fills the countdown at once instead of leaving the old text until the first update.
    setCountdownText();
}

void RankWindowUI::update() {
    setCountdownText();
}

void RankWindowUI::setCountdownText() {
    RankCountdownFace::show(rankCountdownText);
}

void RankWindowUI::onGoBtnClick() {
    if (!canClick) return;
    // The callback may run after this window is gone, so it goes through a Ref and then does
    // nothing.
    const engine::Ref<RankWindowUI> self(this);
    LogicMng::Instance().AvatarLogic.openAvatarUI(
        [self] {
            if (RankWindowUI* w = self.tryGet()) w->doGoBtnClick();
        },
        true);
}

void RankWindowUI::doGoBtnClick() {
    // During a game the home page is left alone. A missing manager or MainUI skips the start as
    // well, but the window still closes.
    if (!GameCtrl::Instance().isGaming)
        if (auto* manager = Vastrel::UI::UIManager::Instance())
            if (auto* home = dynamic_cast<MainUI*>(manager->GetUIByName("MainUI"))) home->PlayInMainPage();
    // Close runs detached, so input is shut off first to keep a second click from closing again.
    canClick = false;
    SetInteractable(false);
    Close().detach("RankWindowUI close");
}

void RankWindowUI::onCloseBtnClick() {
    if (!canClick) return;
    canClick = false;
    SetInteractable(false);
    Close().detach("RankWindowUI close");
}

}  // namespace Quorrel
