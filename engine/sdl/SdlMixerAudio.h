#pragma once

#include <filesystem>
#include <map>
#include <string>

struct Mix_Chunk;

namespace engine {

struct MixerLibrary;

/// Sound through SDL2_mixer: WAV and OGG clips on mixer channels. Without an audio device or
/// the mixer's library it stays silent and every call is a harmless no-op, so the game runs
/// the same.
class SdlMixerAudio {
  public:
    SdlMixerAudio();
    ~SdlMixerAudio();
    SdlMixerAudio(const SdlMixerAudio&) = delete;
    SdlMixerAudio& operator=(const SdlMixerAudio&) = delete;

    /// Whether a device was opened.
    bool open() const { return opened; }
    /// Starts a clip file (loaded once, then cached); volume 0..1. Returns the channel, or -1
    /// when nothing plays (no device, missing or unreadable file).
    int play(const std::filesystem::path& clipFile, bool loop = false, float volume = 1.0f);
    void stop(int channel);
    void stopAll();
    void setVolume(int channel, float volume);
    void pause(int channel);
    void resume(int channel);
    bool isPlaying(int channel) const;

  private:
    Mix_Chunk* chunk(const std::filesystem::path& file);
    const MixerLibrary* mix = nullptr;  // set while a device is open
    bool opened = false;
    std::map<std::string, Mix_Chunk*> chunks;
};

}  // namespace engine
