/*
 * Counts down in front of a timed level and then sets the level's clock going. Each `begin` starts
 * a coroutine with a new run number, and the coroutine compares that number after each wait to see
 * whether it has been replaced. Running out and skipping both end in HideSelf.
 */
#include "level/PrepareTime.h"

#include <string>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "foundation/core/AsyncHelp.h"
#include "level/RemainingTime.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(PrepareTime);

using Vastrel::UI::UIBind;

void PrepareTime::awake() {
    Time = UIBind::Get<engine::Text>(node(), "Time", "PrepareTime");
    SkipBtn = UIBind::Get<engine::Button>(node(), "SkipBtn", "PrepareTime");
    // The clock sits beside the countdown on the screen.
    engine::Node* screen = node()->parent() ? node()->parent() : node();
    remainingTime = screen->getInChildren<RemainingTime>(true);
}

void PrepareTime::begin() {
    node()->setActive(true);
    UIBind::Click(SkipBtn, [this] { SkipTime(); });
    nFullTime = nLeftTime = 3;
    bCount = true;
    run(Count(engine::Ref<PrepareTime>(this), ++countRun), "PrepareTime countdown");
}

engine::Task<void> PrepareTime::Count(engine::Ref<PrepareTime> self, int myRun) {
    for (int i = 0; i < self->nFullTime; ++i) {
        if (self->Time) self->Time->setText(std::to_string(self->nLeftTime));
        if (!self->bCount) co_return;
        co_await Vastrel::AsyncHelp::Delay(1.0f);
        if (self->countRun != myRun) co_return;
        --self->nLeftTime;
    }
    if (self->Time) self->Time->setText("Start!!");
    co_await Vastrel::AsyncHelp::Delay(1.0f);
    // A skip during "Start!!" has already hidden the node, and a new `begin` has shown it again;
    // in both cases this run must not hide it.
    if (self->countRun != myRun || !self->bCount) co_return;
    self->HideSelf();
}

void PrepareTime::SkipTime() {
    bCount = false;
    HideSelf();
}

void PrepareTime::HideSelf() {
    node()->setActive(false);
    // Sets only the flag, so the clock's own `begin` must have run earlier; run later, it would
    // stop the clock again.
    if (remainingTime) remainingTime->bCount = true;
}

}  // namespace Quorrel
