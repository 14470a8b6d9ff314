/*
 * Asks a player who has failed a level to retry or quit, each through one or more pages supplied
 * by the FailQuitPages base. Buttons come in pairs, one plain and one with an N suffix, and both
 * of a pair share a handler. Quit and retry end in callbacks held by the screen; a retry needs a
 * life first.
 */
#include "level/LevelFailUI.h"

#include "engine/ui/Button.h"
#include "foundation/data/DataMng.h"
#include "ui/LifeUI.h"
#include "ui/UIBind.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"

namespace Quorrel {

ENGINE_COMPONENT(LevelFailUI);

using Vastrel::UI::UIBind;

void LevelFailUI::OnCreate() {
    FailQuitPages::OnCreate();
    okBtn = UIBind::Get<engine::Button>(node(), "okBtn", "LevelFailUI");
    cancelBtn = UIBind::Get<engine::Button>(node(), "cancelBtn", "LevelFailUI");
    closeBtn = UIBind::Get<engine::Button>(node(), "closeBtn", "LevelFailUI");
    okBtnN = UIBind::Get<engine::Button>(node(), "okBtnN", "LevelFailUI");
    cancelBtnN = UIBind::Get<engine::Button>(node(), "cancelBtnN", "LevelFailUI");
    closeBtnN = UIBind::Get<engine::Button>(node(), "closeBtnN", "LevelFailUI");
    for (engine::Button* b : {okBtn, okBtnN}) UIBind::Click(b, [this] { OnOk(); });
    for (engine::Button* b : {cancelBtn, cancelBtnN}) UIBind::Click(b, [this] { OnCancel(); });
    for (engine::Button* b : {closeBtn, closeBtnN}) UIBind::Click(b, [this] { OnClose(); });
}

void LevelFailUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    FailQuitPages::Init(data);
    // Comes after the base Init, which has to set up the pages' state first.
    choosePages();
}

void LevelFailUI::OnOk() {
    // Retries only when nextPage returns true; otherwise the press has done its work in that call.
    if (canPress() && nextPage()) doRetryGame();
}

void LevelFailUI::OnCancel() {
    if (canPress() && nextPage()) doQuitGame();
}

void LevelFailUI::OnClose() {
    if (!canClick) return;
    canClick = false;
    Close().detach("LevelFailUI close");
}

void LevelFailUI::doQuitGame() {
    canClick = false;
    // A copy: the callback may clear this screen's own reference to it.
    if (auto quit = quitGame) quit();
    Close().detach("LevelFailUI close");
}

void LevelFailUI::doRetryGame() {
    canClick = false;
    // The screen closes on both paths. Without a life the retry callback is not run: the lives
    // screen opens, and closing it opens this screen afresh. That lambda captures nothing, so it
    // does not depend on this closed instance.
    Close().detach("LevelFailUI close");
    if (DataMng::Instance().PlayerData.checkLife(1)) {
        if (auto retry = retryGame) retry();
        return;
    }
    if (auto* life = dynamic_cast<LifeUI*>(UIHelp::Open(UIName::LifeUI)))
        life->closeAction = [] { UIHelp::Open(UIName::LevelFailUI); };
}

}  // namespace Quorrel
