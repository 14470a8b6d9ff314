/*
 * Plays one main clip on a channel kept for the source's lifetime, and each one-shot on a channel
 * of its own. The backend is never asked whether a sound has ended; the source works that out by
 * comparing real time with the endsAt stored at the start. Volume and mute meet in outputVolume,
 * whose result is sent to the backend.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <stdexcept>

#include "engine/audio/AudioBackend.h"
#include "engine/core/Time.h"
#include "engine/res/Resources.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

ENGINE_COMPONENT(AudioSource);

AudioSource::AudioSource() {
    main.channel = AudioBackend::newChannel();
}

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
    if (clip == mainClip) return;
    if (mainStarted) {
        AudioBackend::current().stop(main.channel);
        mainStarted = false;
        paused = false;
    }
    mainClip = std::move(clip);
}

void AudioSource::setVolume(float volume) {
    vol = std::clamp(volume, 0.0f, 1.0f);
    const double now = Time::realtimeSinceStartup();
    // A paused clip is named separately because mainSounding is false for it, yet it must continue
    // at the new level.
    if (mainSounding(now) || (mainStarted && paused))
        AudioBackend::current().setVolume(main.channel, outputVolume(1));
    for (const Voice& v : oneShots)
        if (now < v.endsAt) AudioBackend::current().setVolume(v.channel, outputVolume(v.scale));
}

void AudioSource::setMute(bool mute) {
    if (mute == muted) return;
    muted = mute;
    // The volume itself is unchanged; setting it again sends the level that outputVolume now
    // gives, 0 when muted.
    setVolume(vol);
}

void AudioSource::play() {
    if (!mainClip) return;
    mainStarted = true;
    // Copied so that a later setLoop does not change when this playback counts as over.
    mainLoops = looping;
    paused = false;
    main.endsAt = Time::realtimeSinceStartup() + mainClip->length;
    AudioBackend::current().play(main.channel, *mainClip, looping, outputVolume(1));
}

void AudioSource::playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale) {
    if (!clip) return;
    const double now = Time::realtimeSinceStartup();
    // Ended one-shots are cleared out here, when the next one starts, and their channels released
    // without a stop.
    std::erase_if(oneShots, [now](const Voice& v) {
        if (now < v.endsAt) return false;
        AudioBackend::current().release(v.channel);
        return true;
    });
    // The scale is kept with the voice so later volume changes respect it: volume 0.5 with scale
    // 0.4 plays at 0.2.
    Voice v{AudioBackend::newChannel(), now + clip->length, std::clamp(volumeScale, 0.0f, 1.0f)};
    AudioBackend::current().play(v.channel, *clip, false, outputVolume(v.scale));
    oneShots.push_back(v);
}

void AudioSource::stop() {
    const double now = Time::realtimeSinceStartup();
    // A clip that ran out on its own needs no stop, but a paused one does.
    if (mainStarted && (paused || mainSounding(now))) AudioBackend::current().stop(main.channel);
    mainStarted = false;
    paused = false;
    // A one-shot's channel is never played again.
    for (const Voice& v : oneShots) {
        if (now < v.endsAt) AudioBackend::current().stop(v.channel);
        AudioBackend::current().release(v.channel);
    }
    oneShots.clear();
}

void AudioSource::onDestroy() {
    stop();
    // stop keeps the main channel so that play can use it again; only destruction gives it up.
    AudioBackend::current().release(main.channel);
}

void AudioSource::pause() {
    const double now = Time::realtimeSinceStartup();
    if (!mainSounding(now)) return;
    paused = true;
    // A 10 s clip paused after 4 s keeps 6 s; resumed at real time 100, it ends at 106.
    remainingWhenPaused = main.endsAt - now;
    AudioBackend::current().setPaused(main.channel, true);
}

void AudioSource::unPause() {
    if (!mainStarted || !paused) return;
    paused = false;
    main.endsAt = Time::realtimeSinceStartup() + remainingWhenPaused;
    AudioBackend::current().setPaused(main.channel, false);
}

bool AudioSource::mainSounding(double now) const {
    return mainStarted && !paused && (mainLoops || now < main.endsAt);
}

bool AudioSource::isPlaying() const {
    const double now = Time::realtimeSinceStartup();
    if (mainSounding(now)) return true;
    return std::any_of(oneShots.begin(), oneShots.end(), [now](const Voice& v) { return now < v.endsAt; });
}

void AudioSource::configure(const nlohmann::json& properties, const TemplateContext& context) {
    Component::configure(properties, context);
    if (properties.contains("clip")) {
        const std::string path = properties.at("clip").get<std::string>();
        auto clip = Resources::current().audioClip(path);
        if (!clip) throw std::runtime_error("audio clip \"" + path + "\" not found");
        setClip(std::move(clip));
    }
    if (properties.contains("loop")) setLoop(properties.at("loop").get<bool>());
    if (properties.contains("volume")) setVolume(properties.at("volume").get<float>());
    if (properties.contains("mute")) setMute(properties.at("mute").get<bool>());
}

}  // namespace engine
