#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace engine {

/// Mixed into a component whose methods animation events may call. The component registers
/// each method under the name the controller's events use (usually in its constructor or
/// awake); an Animator calls it on every receiver of its own node that registered the name.
///
///     class OpenBox : public Component, public AnimationEventReceiver {
///         OpenBox() { registerAnimationEvent("FlyCoin", [this](const std::string&) { flyCoin(); }); }
///     };
class AnimationEventReceiver {
  public:
    using Handler = std::function<void(const std::string& argument)>;
    virtual ~AnimationEventReceiver() = default;

    /// Makes `method` callable by animation events; a second registration replaces the first.
    void registerAnimationEvent(std::string method, Handler handler);
    /// Calls the method registered under `method`; false when there is none.
    bool invokeAnimationEvent(std::string_view method, const std::string& argument);

  private:
    std::vector<std::pair<std::string, Handler>> handlers;
};

}  // namespace engine
