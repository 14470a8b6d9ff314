/*
 * Shows a help pop-up whose button closes it, and holds two routines that play its picture's
 * "rotate" animation. Each public routine wraps the screen in a Ref and passes it to a static
 * coroutine, so the coroutine does not rely on a bare `this` across its waits.
 */
#include "level/RotateHelp.h"

#include "engine/anim/Animator.h"
#include "engine/core/Wait.h"
#include "engine/ui/Button.h"
#include "foundation/core/AsyncHelp.h"
#include "ui/UIBind.h"
#include "ui/UIUtil2.h"

namespace Quorrel {

ENGINE_COMPONENT(RotateHelp);

using Vastrel::UI::UIBind;

void RotateHelp::OnCreate() {
    BaseUI::OnCreate();
    HelpAnim = UIBind::Get<engine::Animator>(node(), "HelpAnim", "RotateHelp");
    BtOk = UIBind::Get<engine::Button>(node(), "BtOk", "RotateHelp");
}

void RotateHelp::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    UIBind::Click(BtOk, [this] { OnClose(); });
}

void RotateHelp::OnClose() {
    Close().detach("RotateHelp close");
}

engine::Task<void> RotateHelp::PlayAni() {
    return PlayAniFlow(engine::Ref<RotateHelp>(this));
}

engine::Task<void> RotateHelp::PlayAniFlow(engine::Ref<RotateHelp> self) {
    // The wait is measured on the screen's own animator, while the animation played afterwards
    // belongs to the picture.
    co_await Vastrel::AsyncHelp::Delay(UIUtil2::getAnimStateLength(self->GetAnimator(), "Open"));
    if (!self->HelpAnim) co_return;
    co_await Vastrel::AsyncHelp::PlayAnim(engine::Ref<engine::Animator>(self->HelpAnim), "rotate", true);
}

engine::Task<void> RotateHelp::RotateAnim() {
    return RotateFlow(engine::Ref<RotateHelp>(this));
}

engine::Task<void> RotateHelp::RotateFlow(engine::Ref<RotateHelp> self) {
    while (self->HelpAnim) {
        co_await Vastrel::AsyncHelp::PlayAnim(engine::Ref<engine::Animator>(self->HelpAnim), "rotate", true);
        // Gives up at least one frame per round; without it, a PlayAnim that finished at once
        // would keep this loop spinning and freeze the game.
        co_await engine::nextFrame();
    }
}

}  // namespace Quorrel
