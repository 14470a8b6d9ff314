/*
 * Runs the badge's whole appearance as one coroutine, each step starting when the wait before it
 * ends.
 */
#include "daily/DCSolvedAnim.h"

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/AudioMng.h"

namespace Quorrel {

engine::Task<void> PlaySolvedAnim(engine::Ref<engine::Node> badge) {
    co_await Vastrel::AsyncHelp::Delay(0.8f);
    badge->setActive(true);
    if (auto* audio = Vastrel::AudioMng::Instance()) audio->PlaySound("peng", 0.02f);
    // Without an animator or this state the badge simply stands still for the closing 1.6 seconds.
    if (auto* animator = badge->get<engine::Animator>(); animator && animator->hasState("SolveAppear")) {
        animator->play("SolveAppear");
        // Polled until true. A destroyed badge or a missing animator counts as ended too, so the
        // wait cannot hang on it.
        auto ended = [badge] {
            engine::Node* n = badge.tryGet();
            auto* a = n ? n->get<engine::Animator>() : nullptr;
            return !a || (a->currentStateName() == "SolveAppear" && a->currentStateEnded());
        };
        co_await Vastrel::AsyncHelp::WaitUntil(ended);
    }
    co_await Vastrel::AsyncHelp::Delay(1.6f);
    badge->setActive(false);
}

}  // namespace Quorrel
