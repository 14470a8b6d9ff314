/*
 * Steps the running engine's tweens and then its animators once per frame. New tweens wait in
 * `added` until the next step moves them into `tweens`, so callbacks may add some during the walk.
 * Animators are held as raw pointers and have to be removed before they die. Controllers are
 * parsed once and shared by path.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/Engine.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/anim/TweenCore.h"
#include "engine/core/Time.h"

namespace engine {
namespace {
// The engine's hook holds the only owning pointer, so the system dies with its engine and a
// new engine (one per test) gets a fresh one.
std::weak_ptr<AnimationSystem> g_system;
}  // namespace

AnimationSystem& AnimationSystem::current() {
    if (auto s = g_system.lock()) return *s;
    Engine& engine = Engine::current();
    std::shared_ptr<AnimationSystem> s(new AnimationSystem());
    g_system = s;
    engine.addHook(Engine::Phase::Animation, [s] { s->step(); });
    return *s;
}

AnimationSystem::~AnimationSystem() {
    for (Animator* a : animators)
        if (a) a->detachFromSystem();
}

void AnimationSystem::addTween(std::shared_ptr<detail::TweenCore> tween) {
    added.push_back(std::move(tween));
}

int AnimationSystem::killTweens(const Node* node, bool complete) {
    int count = 0;
    for (auto* list : {&tweens, &added}) {
        // Killing runs callbacks that may add tweens: walk a copy.
        auto copy = *list;
        for (auto& t : copy) {
            // Tweens inside a sequence are neither killed nor counted here; they are left to the
            // sequence that owns them.
            if (!t->active() || t->ownedBySequence || t->target.tryGet() != node) continue;
            t->kill(complete);
            ++count;
        }
    }
    return count;
}

void AnimationSystem::killAllTweens() {
    auto copy = tweens;
    copy.insert(copy.end(), added.begin(), added.end());
    for (auto& t : copy)
        if (!t->ownedBySequence) t->kill(false);
    // Also drops tweens that callbacks added during the kills above.
    tweens.clear();
    added.clear();
}

size_t AnimationSystem::runningTweenCount() const {
    size_t n = 0;
    for (auto* list : {&tweens, &added})
        for (auto& t : *list) n += t->active() && !t->ownedBySequence;
    return n;
}

void AnimationSystem::addAnimator(Animator* animator) {
    // A second entry would advance the animator twice per frame.
    if (std::find(animators.begin(), animators.end(), animator) == animators.end())
        animators.push_back(animator);
}

void AnimationSystem::removeAnimator(Animator* animator) {
    // Nulled, not erased, because stepAnimators may be walking the list by index; it erases the
    // nulls at its end.
    std::replace(animators.begin(), animators.end(), animator, static_cast<Animator*>(nullptr));
}

std::shared_ptr<const AnimatorController> AnimationSystem::controller(std::string_view path) {
    if (auto it = controllers.find(path); it != controllers.end()) return it->second;
    auto loaded = AnimatorController::load(Resources::current(), path);
    // Stored only once the load has returned, so a failed load is tried again on the next request.
    controllers.emplace(std::string(path), loaded);
    return loaded;
}

void AnimationSystem::step() {
    stepTweens();
    stepAnimators();
}

void AnimationSystem::stepTweens() {
    tweens.insert(tweens.end(), added.begin(), added.end());
    added.clear();
    const double scaled = Time::deltaTime(), unscaled = Time::unscaledDeltaTime();
    // Callbacks add to `added`, never to `tweens`, so indices stay valid.
    for (size_t i = 0; i < tweens.size(); ++i) {
        // This copy keeps the tween alive if a callback calls killAllTweens, which empties the
        // list; the loop then ends because size() is read again.
        std::shared_ptr<detail::TweenCore> t = tweens[i];
        if (!t->active() || t->ownedBySequence) continue;
        if (!t->targetAlive()) {
            t->drop();
            continue;
        }
        t->goTo(t->elapsed() + (t->unscaled ? unscaled : scaled));
    }
    std::erase_if(tweens, [](const auto& t) { return !t->active() || t->ownedBySequence; });
}

void AnimationSystem::stepAnimators() {
    const double dt = Time::deltaTime();
    // Animators that wake during this step start with the next one.
    const size_t count = animators.size();
    for (size_t i = 0; i < count; ++i) {
        Animator* a = animators[i];
        if (a && a->isActiveAndEnabled()) a->advance(dt);
    }
    std::erase(animators, nullptr);
}

}  // namespace engine
