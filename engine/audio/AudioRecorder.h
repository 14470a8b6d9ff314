#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioBackend.h"
#include "engine/core/RecentLog.h"

namespace engine {

/// The headless audio backend: plays nothing and keeps a list of what it was asked to do, for
/// tests to read.
class AudioRecorder : public AudioBackend {
  public:
    struct Event {
        enum class Kind { Play, Stop, Pause, Resume, Volume };
        Kind kind;
        int channel;
        std::string clip;  // resource path of the channel's clip
        bool loop = false;
        float volume = 1;
    };

    /// The current backend when it is a recorder, else null.
    static AudioRecorder* current();

    void play(int channel, const AudioClip& clip, bool loop, float volume) override;
    void stop(int channel) override;
    void setPaused(int channel, bool paused) override;
    void setVolume(int channel, float volume) override;
    void release(int channel) override { channels.erase(channel); }

    const RecentLog<Event>& events() const { return log; }
    /// How many events of `kind` concern `clip` (a resource path such as "Audio/Sound/click").
    size_t count(Event::Kind kind, std::string_view clip) const;
    void clear() { log.clear(); }

  private:
    void record(Event::Kind kind, int channel, float volume);

    RecentLog<Event> log;
    struct Channel {
        std::string clip;
        bool loop = false;
    };
    std::map<int, Channel> channels;  // what each channel last played, while it may sound
};

}  // namespace engine
