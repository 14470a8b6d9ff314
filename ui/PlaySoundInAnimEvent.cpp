/*
 * Connects animation events to the audio manager: the constructor registers the handler, and an
 * event arriving while no audio manager exists is ignored.
 */
#include "ui/PlaySoundInAnimEvent.h"

#include "foundation/core/AudioMng.h"

namespace Quorrel {

ENGINE_COMPONENT(PlaySoundInAnimEvent);

PlaySoundInAnimEvent::PlaySoundInAnimEvent() {
    registerAnimationEvent("PlaySoundEffect", [this](const std::string& name) { PlaySoundEffect(name); });
}

void PlaySoundInAnimEvent::PlaySoundEffect(const std::string& soundName) {
    if (auto* audio = Vastrel::AudioMng::Instance()) audio->PlaySound(soundName, 0.02f);
}

}  // namespace Quorrel
