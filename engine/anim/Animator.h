#pragma once

#include <limits>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Node.h"

namespace engine {

class AnimatorController;
struct AnimationState;

/// Plays the named states of a controller (resources/Anim/<name>.json) on its node and the
/// node's children, one state at a time on a single layer, in the animation step of each
/// frame after the tweens. While enabled it writes the current state's tracks every step, so
/// a finished state holds its last pose. Events call methods registered through
/// AnimationEventReceiver by components of the animated node.
///
/// Template: {"type": "Animator", "controller": "Anim/DemoUI", "speed": 1}.
class Animator : public Component {
  public:
    ENGINE_COMPONENT_NAME(Animator)
    /// As the normalized time of `play`: keep the current time when the state is already playing.
    static constexpr double kKeepTime = -std::numeric_limits<double>::infinity();

    ~Animator() override;
    void configure(const nlohmann::json& properties, const TemplateContext& context) override;
    void awake() override;
    void onDestroy() override;

    /// Loads a controller by resource path (cached per engine); throws ResourceError naming
    /// the file. The default state becomes current and is entered at the next step.
    void setController(std::string_view path);
    void setController(std::shared_ptr<const AnimatorController> controller);
    const AnimatorController* controller() const { return ctrl.get(); }
    bool hasState(std::string_view name) const;

    /// Plays `state` from `normalizedTime` (0 = its start) from the next animation step on;
    /// until then the current state reads as before. A state the controller lacks leaves the
    /// current state running and is logged once. Only layer 0 exists (-1 means any layer).
    void play(const std::string& state, int layer = -1, double normalizedTime = 0);
    bool hasPendingPlay() const { return pending.has_value(); }

    /// Multiplies the scaled frame time; 0 freezes the animator. Negative values count as 0.
    double speed() const { return speedFactor; }
    void setSpeed(double speed) { speedFactor = speed < 0 ? 0 : speed; }

    /// Current state of layer 0 ("" without a controller).
    const std::string& currentStateName() const;
    /// Its length in seconds (0 without a controller).
    double currentStateLength() const;
    /// The current state's length when it bears `name`, else 0: what a caller that plays a
    /// state reads once the play has taken effect.
    double stateLengthIfCurrent(std::string_view name) const;
    /// Time played in the current state over its length (past 1 for a looping state that went round).
    double normalizedTime() const;
    /// True once a non-looping current state has played to its length.
    bool currentStateEnded() const;

    /// One animator step of `seconds` of scaled time (before the speed): a pending play takes
    /// effect (showing the first pose without advancing), else the state advances; then the
    /// tracks are written and the events passed over are called. The animation system calls
    /// this every frame while the animator is active and enabled; calling it with 0 poses a
    /// disabled animator once.
    void advance(double seconds);

    /// The animation system is going away (engine shut-down).
    void detachFromSystem() { registered = false; }

  private:
    struct Pending {
        const AnimationState* state;
        double normalizedTime;
    };
    void enter(const AnimationState* state, double normalizedTime);
    void writeTracks();
    void fireEvents(double from, double to, bool includeFrom);
    void logOnce(const std::string& key, const std::string& message);
    void unregister();

    std::shared_ptr<const AnimatorController> ctrl;
    const AnimationState* current = nullptr;
    std::optional<Pending> pending;
    bool entered = false;   // the current state has been shown at least once
    double stateTime = 0;   // position in the clip, 0..length
    double playedTime = 0;  // time played since entering, for normalizedTime
    double speedFactor = 1;
    std::vector<Ref<Node>> targets;  // per track of the current state
    std::set<std::string> reported;
    bool registered = false;
};

/// Plays `state` and finishes when it has ended, when another state has become current, or
/// when the animator is gone, disabled or inactive. Finishes at once for a state the
/// controller lacks. A looping state ends only when replaced.
Task<void> playAndWait(Ref<Animator> animator, std::string state, double normalizedTime = 0);

}  // namespace engine
