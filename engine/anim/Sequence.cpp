/*
 * Runs a list of tweens and callbacks, each with a start time, as a single tween. The Sequence
 * methods lay items out by moving two marks in the core, the end of the timeline and the start
 * that join uses. While it plays, render walks the items in the order they were added and passes
 * each due tween its own local time.
 */
#include "engine/anim/Sequence.h"

#include <algorithm>
#include <vector>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/TweenCore.h"

namespace engine {
namespace {

class SequenceCore : public detail::TweenCore {
  public:
    struct Item {
        double at = 0;
        std::shared_ptr<detail::TweenCore> tween;
        std::function<void()> callback;
        bool called = false;
    };

    // Null, the sequence itself and a tween already in a sequence are ignored, so a tween has at
    // most one driver. The duration grows to the latest end: a 1 s tween joined by one of 2 s
    // makes 2 s.
    void add(std::shared_ptr<detail::TweenCore> tween, double at) {
        if (!tween || tween.get() == this || tween->ownedBySequence) return;
        tween->ownedBySequence = true;
        duration = std::max(duration, at + tween->span());
        items.push_back({at, std::move(tween), {}, false});
    }

    std::vector<Item> items;
    double lastStart = 0;

  protected:
    void render(double localTime, bool atEnd) override {
        // Goes by index and tests active() on each round because a callback may add items or stop
        // the sequence.
        for (size_t i = 0; i < items.size() && active(); ++i) {
            Item& item = items[i];
            if (localTime < item.at - kAnimationTimeEpsilon) continue;
            if (!item.tween) {
                if (!item.called) {
                    // Set before the call, so that a render started from inside the callback does
                    // not call it again.
                    item.called = true;
                    if (item.callback) item.callback();
                }
                continue;
            }
            auto tween = item.tween;  // a callback may clear the list
            if (!tween->active()) continue;
            if (!tween->targetAlive()) {
                tween->drop();
                continue;
            }
            // At the end a member gets its full span, so rounding in the subtraction cannot leave
            // it short.
            tween->goTo(atEnd ? tween->span() : localTime - item.at);
        }
    }

    void onStopped() override {
        for (auto& item : items)
            if (item.tween) item.tween->kill(false);
    }
};

// The cast is unchecked: `state` must hold the SequenceCore that create() puts there, and callers
// test for null first.
SequenceCore& coreOf(const std::shared_ptr<detail::TweenCore>& state) {
    return static_cast<SequenceCore&>(*state);
}

}  // namespace

Sequence Sequence::create() {
    auto core = std::make_shared<SequenceCore>();
    core->ease = Ease::Linear;
    AnimationSystem::current().addTween(core);
    Sequence s;
    s.state = core;
    return s;
}

Sequence& Sequence::append(Tween tween) {
    if (!state) return *this;
    auto& core = coreOf(state);
    // Taken before add, which moves the end of the timeline.
    core.lastStart = core.duration;
    core.add(tween.core(), core.lastStart);
    return *this;
}

Sequence& Sequence::join(Tween tween) {
    if (state) coreOf(state).add(tween.core(), coreOf(state).lastStart);
    return *this;
}

Sequence& Sequence::appendInterval(double seconds) {
    if (!state) return *this;
    auto& core = coreOf(state);
    // The wait becomes the new start mark, so a tween joined next starts as the wait begins.
    core.lastStart = core.duration;
    core.duration += std::max(seconds, 0.0);
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> callback) {
    // Leaves lastStart alone, so a later join still lines up with the item before the callback.
    if (state) coreOf(state).items.push_back({coreOf(state).duration, nullptr, std::move(callback), false});
    return *this;
}

}  // namespace engine
