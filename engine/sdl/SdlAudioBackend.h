#pragma once

#include <map>
#include <memory>

#include "engine/audio/AudioBackend.h"
#include "engine/sdl/SdlMixerAudio.h"

namespace engine {

/// The window's audio backend: plays the audio sources' clips through SDL_mixer. Clips that
/// exist only as a length (no sound file) stay silent.
class SdlAudioBackend : public AudioBackend {
  public:
    SdlAudioBackend();
    void play(int channel, const AudioClip& clip, bool loop, float volume) override;
    void stop(int channel) override;
    void setPaused(int channel, bool paused) override;
    void setVolume(int channel, float volume) override;
    void release(int channel) override { mixerChannel.erase(channel); }

  private:
    SdlMixerAudio mixer;
    std::map<int, int> mixerChannel;  // source channel → SDL_mixer channel
};

}  // namespace engine
