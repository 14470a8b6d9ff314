/*
 * Routes an animation's "DispatchEvent" events to the message bus: the constructor registers a
 * handler that forwards the event's string as the message name.
 */
#include "ui/DispatchEventInAnimEvent.h"

#include "foundation/core/TavoEventManager.h"

namespace Quorrel {

ENGINE_COMPONENT(DispatchEventInAnimEvent);

DispatchEventInAnimEvent::DispatchEventInAnimEvent() {
    registerAnimationEvent("DispatchEvent", [this](const std::string& name) { DispatchEvent(name); });
}

void DispatchEventInAnimEvent::DispatchEvent(const std::string& eventName) {
    Vastrel::EventManager::TavoEventManager::Instance().SendEventMessage(eventName);
}

}  // namespace Quorrel
