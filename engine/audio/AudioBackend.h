#pragma once

#include <memory>

namespace engine {

struct AudioClip;

/// What sound output the audio sources need: numbered channels that play one clip each. The
/// headless build records (`AudioRecorder`); the window plays through its mixer. Channel ids
/// come from `newChannel` and are never reused.
class AudioBackend {
  public:
    virtual ~AudioBackend() = default;

    /// Starts `clip` from its beginning on `channel`, replacing what the channel played.
    virtual void play(int channel, const AudioClip& clip, bool loop, float volume) = 0;
    /// Silences the channel; a channel that is not playing is ignored.
    virtual void stop(int channel) = 0;
    virtual void setPaused(int channel, bool paused) = 0;
    /// 0 (silent, still running) to 1.
    virtual void setVolume(int channel, float volume) = 0;
    /// The source is done with `channel` for good: the backend forgets it. A source stops a
    /// channel that still sounds before releasing it; one that ended on its own is released
    /// without a stop, so a long session holds only the channels that may still sound.
    virtual void release(int channel) = 0;

    /// The backend every source plays through: a recorder unless another was installed.
    static AudioBackend& current();
    /// Installs `backend`; null installs a fresh recorder.
    static void setCurrent(std::shared_ptr<AudioBackend> backend);
    static int newChannel();
};

}  // namespace engine
