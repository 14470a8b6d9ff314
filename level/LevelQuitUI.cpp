/*
 * Drives the quit screen's buttons. Both confirm buttons share one handler, which stops while
 * `nextPage` returns false and quits once it returns true. Quitting and going back clear
 * `canClick` first, so a second press during the close does nothing, and then share one coroutine
 * that closes the screen and runs the callback.
 */
#include "level/LevelQuitUI.h"

#include "engine/ui/Button.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(LevelQuitUI);

using Vastrel::UI::UIBind;

void LevelQuitUI::OnCreate() {
    FailQuitPages::OnCreate();
    okBtn = UIBind::Get<engine::Button>(node(), "okBtn", "LevelQuitUI");
    closeBtn = UIBind::Get<engine::Button>(node(), "closeBtn", "LevelQuitUI");
    okBtnN = UIBind::Get<engine::Button>(node(), "okBtnN", "LevelQuitUI");
    for (engine::Button* b : {okBtn, okBtnN}) UIBind::Click(b, [this] { OnOk(); });
    UIBind::Click(closeBtn, [this] { OnClose(); });
}

void LevelQuitUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    FailQuitPages::Init(data);
    choosePages();
}

void LevelQuitUI::OnOk() {
    if (!canPress() || !nextPage()) return;
    canClick = false;
    run(CloseThen(engine::Ref<LevelQuitUI>(this), Then::Quit), "LevelQuitUI quit");
}

void LevelQuitUI::OnClose() {
    if (!canClick) return;
    canClick = false;
    run(CloseThen(engine::Ref<LevelQuitUI>(this), Then::Back), "LevelQuitUI close");
}

engine::Task<void> LevelQuitUI::CloseThen(engine::Ref<LevelQuitUI> self, Then then) {
    // The callback is looked up after the close has finished, so one replaced or cleared in the
    // meantime is what counts.
    co_await self->Close();
    // Copies: a callback may clear the screen's own reference to it.
    auto action = then == Then::Quit ? self->quitGame : self->closeAction;
    if (action) action();
}

}  // namespace Quorrel
