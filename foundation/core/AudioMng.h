#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"

namespace Vastrel {

/// Plays the one looping music track and short one-shot sounds by name, on the kept-alive
/// object "AudioMng" (which also carries the audio listener). A sound played again before
/// its exclusive interval has passed is dropped, so rapid repeats do not pile up.
class AudioMng : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(AudioMng)

    /// The one manager, created with its object on first use (again after a restart destroyed it).
    static AudioMng* Instance();

    void Init(std::string musicPath, std::string soundPath);
    void PlayMusic(const std::string& name);
    void PauseMusic();
    void UnPauseMusic();
    void SetMusicMute(bool isMute);
    void SetSoundMute(bool isMute) { isMuteSound = isMute; }
    /// Fire-and-forget: plays `name` from the sound folder unless muted or still exclusive.
    void PlaySound(const std::string& name, float exclusiveTime = 0.02f);
    /// The cached clip of `name`, loaded from `audioFilePathName` on first use (misses cached too).
    std::shared_ptr<const engine::AudioClip> FetchAudioClip(const std::string& name,
                                                            const std::string& audioFilePathName);

    std::map<std::string, std::shared_ptr<const engine::AudioClip>> audioName2Clip;
    engine::AudioSource* musicAudioSource = nullptr;
    /// Silent from creation until the player's settings are applied, so loading makes no sound.
    bool isMuteSound = true;
    std::string playingMusic;
    /// Earliest real time (engine milliseconds since start-up) at which each sound may play again.
    std::map<std::string, long long> soundName2NextPlayTime;
    std::string musicPath;
    std::string soundPath;

    /// Sources playing a one-shot sound now.
    size_t ActiveSoundSources() const;

  private:
    engine::AudioSource* MusicSource();
    static inline engine::Ref<AudioMng> instance;
};

}  // namespace Vastrel
