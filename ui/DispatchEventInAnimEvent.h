#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace Quorrel {

/// Lets an animation send a message: its "DispatchEvent" events name the message, sent with
/// no payload.
class DispatchEventInAnimEvent : public engine::Component, public engine::AnimationEventReceiver {
  public:
    ENGINE_COMPONENT_NAME(DispatchEventInAnimEvent)
    DispatchEventInAnimEvent();
    void DispatchEvent(const std::string& eventName);
};

}  // namespace Quorrel
