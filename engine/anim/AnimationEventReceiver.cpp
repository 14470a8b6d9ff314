/*
 * Keeps a component's event handlers in a list searched by name, so that registering a name again
 * replaces its handler.
 */
#include "engine/anim/AnimationEventReceiver.h"

namespace engine {

void AnimationEventReceiver::registerAnimationEvent(std::string method, Handler handler) {
    for (auto& [name, h] : handlers)
        if (name == method) {
            h = std::move(handler);
            return;
        }
    handlers.emplace_back(std::move(method), std::move(handler));
}

bool AnimationEventReceiver::invokeAnimationEvent(std::string_view method, const std::string& argument) {
    // An entry with an empty handler is passed over, so the call reports false as for an unknown
    // name.
    for (auto& [name, h] : handlers)
        if (name == method && h) {
            // The handler may register more methods: call a copy.
            Handler call = h;
            call(argument);
            return true;
        }
    return false;
}

}  // namespace engine
