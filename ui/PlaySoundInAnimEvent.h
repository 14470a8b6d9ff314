#pragma once

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace Quorrel {

/// Lets an animation play sounds: its "PlaySoundEffect" events name the sound.
class PlaySoundInAnimEvent : public engine::Component, public engine::AnimationEventReceiver {
  public:
    ENGINE_COMPONENT_NAME(PlaySoundInAnimEvent)
    PlaySoundInAnimEvent();
    void PlaySoundEffect(const std::string& soundName);
};

}  // namespace Quorrel
