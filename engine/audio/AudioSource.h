#pragma once

#include <memory>
#include <vector>

#include "engine/res/AudioClip.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// Plays clips on its node through the current audio backend: one main clip (optionally
/// looping, which music uses) and any number of one-shot sounds over it. A clip that does not
/// loop stops counting as playing once its length has passed in real time. Disabling or
/// destroying the source stops everything it plays.
class AudioSource : public Component {
  public:
    ENGINE_COMPONENT_NAME(AudioSource)
    AudioSource();

    const std::shared_ptr<const AudioClip>& clip() const { return mainClip; }
    /// A different clip stops the one playing.
    void setClip(std::shared_ptr<const AudioClip> clip);
    bool loop() const { return looping; }
    /// Takes effect at the next `play`.
    void setLoop(bool loop) { looping = loop; }
    float volume() const { return vol; }
    /// Clamped to 0..1; applies to what plays now as well.
    void setVolume(float volume);
    bool mute() const { return muted; }
    /// A muted source keeps running silently.
    void setMute(bool mute);

    /// Starts the main clip from its beginning (nothing without a clip).
    void play();
    /// Plays `clip` once over whatever this source plays, leaving the main clip alone.
    void playOneShot(std::shared_ptr<const AudioClip> clip, float volumeScale = 1);
    /// Stops the main clip and the one-shots.
    void stop();
    /// Holds the main clip where it is; `unPause` continues it.
    void pause();
    void unPause();
    /// The main clip or a one-shot is sounding (a paused clip is not).
    bool isPlaying() const;

    /// Template properties: "clip" (resource path), "loop", "volume", "mute".
    void configure(const nlohmann::json& properties, const TemplateContext& context) override;
    void onDisable() override { stop(); }
    void onDestroy() override;

  private:
    struct Voice {
        int channel = 0;
        double endsAt = 0;  // real time since start-up; ignored while looping
        float scale = 1;
    };
    float outputVolume(float scale) const { return muted ? 0.0f : vol * scale; }
    bool mainSounding(double now) const;

    std::shared_ptr<const AudioClip> mainClip;
    bool looping = false;
    float vol = 1;
    bool muted = false;

    Voice main;
    bool mainStarted = false;  // played and neither stopped nor over
    bool mainLoops = false;    // as it was started
    bool paused = false;
    double remainingWhenPaused = 0;
    std::vector<Voice> oneShots;
};

}  // namespace engine
