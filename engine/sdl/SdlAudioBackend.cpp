/*
 * Translates the engine's channel numbers into the channels SDL_mixer picks at play time. play()
 * first stops what its channel had, then records the new mapping; the other calls look the mapping
 * up and do nothing when there is none.
 */
#include "engine/sdl/SdlAudioBackend.h"

#include "engine/res/AudioClip.h"

namespace engine {

SdlAudioBackend::SdlAudioBackend() = default;

void SdlAudioBackend::play(int channel, const AudioClip& clip, bool loop, float volume) {
    stop(channel);
    if (clip.file.empty() || !mixer.open()) return;
    const int mixed = mixer.play(clip.file, loop, volume);
    // A negative result means nothing started, so no mapping is kept.
    if (mixed >= 0) mixerChannel[channel] = mixed;
}

void SdlAudioBackend::stop(int channel) {
    auto it = mixerChannel.find(channel);
    if (it == mixerChannel.end()) return;
    mixer.stop(it->second);
    mixerChannel.erase(it);
}

void SdlAudioBackend::setPaused(int channel, bool paused) {
    auto it = mixerChannel.find(channel);
    if (it == mixerChannel.end()) return;
    if (paused)
        mixer.pause(it->second);
    else
        mixer.resume(it->second);
}

void SdlAudioBackend::setVolume(int channel, float volume) {
    auto it = mixerChannel.find(channel);
    if (it != mixerChannel.end()) mixer.setVolume(it->second, volume);
}

}  // namespace engine
