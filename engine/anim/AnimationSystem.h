#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Animator;
class AnimatorController;
class Node;
namespace detail {
class TweenCore;
}

/// Times within this of a key, an event or a tween's end count as reached, so that sums of
/// fixed frame steps land on the values authored for them.
inline constexpr double kAnimationTimeEpsilon = 1e-6;

/// Runs the tweens and then the animators of one engine in the animation step of each frame,
/// and keeps the controllers they load. Made, and hooked into its engine, the first time
/// anything asks for it while that engine runs; it ends with the engine.
class AnimationSystem {
  public:
    /// The system of the running engine, made on first use. Throws when no engine exists.
    static AnimationSystem& current();
    ~AnimationSystem();

    /// A new tween, advanced from the next animation step on (this frame's, when that has
    /// not run yet).
    void addTween(std::shared_ptr<detail::TweenCore> tween);
    /// Stops every running tween whose target is `node`; returns how many.
    int killTweens(const Node* node, bool complete);
    /// Stops every running tween (the game's in-process restart).
    void killAllTweens();
    size_t runningTweenCount() const;

    void addAnimator(Animator* animator);
    void removeAnimator(Animator* animator);

    /// The controller at a resource path, parsed once. Throws ResourceError naming the file.
    std::shared_ptr<const AnimatorController> controller(std::string_view path);
    void clearControllerCache() { controllers.clear(); }

    /// Frame step 7: tweens, then animators.
    void step();

  private:
    AnimationSystem() = default;
    void stepTweens();
    void stepAnimators();

    std::vector<std::shared_ptr<detail::TweenCore>> tweens;
    std::vector<std::shared_ptr<detail::TweenCore>> added;  // wait for the next step
    std::vector<Animator*> animators;                       // null where one left during a step
    std::map<std::string, std::shared_ptr<const AnimatorController>, std::less<>> controllers;
};

}  // namespace engine
