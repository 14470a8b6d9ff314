/*
 * Logs audio requests together with the clip and loop flag remembered from the channel's last
 * play. Stop, pause and volume requests for a channel without an entry leave no trace in the log.
 */
#include "engine/audio/AudioRecorder.h"

#include <algorithm>

#include "engine/res/AudioClip.h"

namespace engine {

AudioRecorder* AudioRecorder::current() {
    return dynamic_cast<AudioRecorder*>(&AudioBackend::current());
}

void AudioRecorder::play(int channel, const AudioClip& clip, bool loop, float volume) {
    // Stored first, so that record finds the new clip and not the previous one.
    channels[channel] = {clip.path, loop};
    record(Event::Kind::Play, channel, volume);
}

void AudioRecorder::stop(int channel) {
    if (!channels.contains(channel)) return;
    // Logged before the erase: record looks the clip up with operator[], which would otherwise
    // insert an empty entry.
    record(Event::Kind::Stop, channel, 0);
    channels.erase(channel);
}

void AudioRecorder::setPaused(int channel, bool paused) {
    if (channels.contains(channel)) record(paused ? Event::Kind::Pause : Event::Kind::Resume, channel, 0);
}

void AudioRecorder::setVolume(int channel, float volume) {
    if (channels.contains(channel)) record(Event::Kind::Volume, channel, volume);
}

void AudioRecorder::record(Event::Kind kind, int channel, float volume) {
    const Channel& c = channels[channel];
    log.push_back({kind, channel, c.clip, c.loop, volume});
}

size_t AudioRecorder::count(Event::Kind kind, std::string_view clip) const {
    return std::count_if(log.begin(), log.end(),
                         [&](const Event& e) { return e.kind == kind && e.clip == clip; });
}

}  // namespace engine
