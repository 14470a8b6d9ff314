/*
 * Plays one looping music track and overlapping one-shot sounds by name. The music keeps a single
 * source that is made on demand, while each sound gets a source of its own that a detached task
 * removes after the clip's length. Both kinds load through one clip cache, with the folders set by
 * Init put in front of the name, so Init has to come before the first play.
 */
#include "foundation/core/AudioMng.h"

#include "engine/audio/AudioListener.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/TavoResManager.h"

namespace Vastrel {

ENGINE_COMPONENT(AudioMng);

namespace {

// Measured on the engine's monotonic clock: a trusted-clock correction must not silence sounds.
long long nowMs() {
    // Whole milliseconds, so 1.2345 s reads as 1234.
    return static_cast<long long>(engine::Time::realtimeSinceStartup() * 1000.0);
}

engine::Task<void> removeWhenDone(engine::Ref<engine::Node> owner, engine::AudioSource* source,
                                  float length) {
    // The wait runs in scaled game time, so at time scale 0 the source stays on the node until
    // time moves again.
    co_await AsyncHelp::Delay(length);
    owner->removeComponent(source);
}

}  // namespace

AudioMng* AudioMng::Instance() {
    if (AudioMng* mng = instance.tryGet()) return mng;
    engine::Node* node = engine::Node::create("AudioMng");
    node->add<engine::AudioListener>();
    auto* mng = node->add<AudioMng>();
    engine::SceneManager::current().dontDestroyOnLoad(node);
    instance = mng;
    return mng;
}

void AudioMng::Init(std::string music, std::string sound) {
    musicPath = std::move(music);
    soundPath = std::move(sound);
}

engine::AudioSource* AudioMng::MusicSource() {
    if (!musicAudioSource) musicAudioSource = node()->add<engine::AudioSource>();
    return musicAudioSource;
}

std::shared_ptr<const engine::AudioClip> AudioMng::FetchAudioClip(const std::string& name,
                                                                  const std::string& audioFilePathName) {
    // The key is the bare name, without its folder. A stored null also counts as found, so a
    // failed load is not tried again.
    if (auto it = audioName2Clip.find(name); it != audioName2Clip.end()) return it->second;
    auto clip = TavoResManager::Instance().LoadAudioClip(audioFilePathName);
    audioName2Clip.emplace(name, clip);
    return clip;
}

void AudioMng::PlayMusic(const std::string& name) {
    // Asking for the current track leaves its position alone, and does not resume it if it was
    // paused.
    if (name == playingMusic) return;
    playingMusic = name;
    engine::AudioSource* source = MusicSource();
    source->setClip(FetchAudioClip(name, musicPath + name));
    source->setLoop(true);
    source->play();
}

void AudioMng::PauseMusic() {
    MusicSource()->pause();
}
void AudioMng::UnPauseMusic() {
    MusicSource()->unPause();
}
void AudioMng::SetMusicMute(bool isMute) {
    MusicSource()->setMute(isMute);
}

void AudioMng::PlaySound(const std::string& name, float exclusiveTime) {
    if (isMuteSound) return;
    const long long now = nowMs();
    if (auto it = soundName2NextPlayTime.find(name); it != soundName2NextPlayTime.end() && now < it->second)
        return;
    // The product in float, as the interval has always been computed: 0.02 s gives 20 ms.
    const float product = exclusiveTime * 1000.0f;
    // With the default 0.02 s, a sound accepted at 5000 may play again from 5020; a call at 5019
    // is dropped.
    soundName2NextPlayTime[name] = now + static_cast<long long>(product);
    auto clip = FetchAudioClip(name, soundPath + name);
    if (!clip) return;
    auto* source = node()->add<engine::AudioSource>();
    source->setClip(clip);
    source->play();
    run(removeWhenDone(node(), source, static_cast<float>(clip->length)), "AudioMng sound " + name);
}

size_t AudioMng::ActiveSoundSources() const {
    size_t n = 0;
    // The comparison adds 1 for each source other than the music one.
    for (auto* s : node()->getAll<engine::AudioSource>()) n += s != musicAudioSource;
    return n;
}

}  // namespace Vastrel
