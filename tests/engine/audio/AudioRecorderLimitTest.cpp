/*
 * Fills an AudioRecorder far past its event limit and checks that the oldest events fall out while
 * the newest stay in order.
 */
#include <gtest/gtest.h>

#include <string>
#include <type_traits>

#include "engine/audio/AudioRecorder.h"
#include "engine/res/AudioClip.h"

using engine::AudioRecorder;
using Kind = engine::AudioRecorder::Event::Kind;

TEST(AudioRecorderLimit, ALongSessionKeepsOnlyTheNewestEvents) {
    AudioRecorder recorder;
    // events() returns a reference, which has to be stripped before the container's limit can be
    // named.
    const size_t limit = std::remove_cvref_t<decltype(recorder.events())>::limit;
    const size_t total = limit * 3 + 7;
    for (size_t i = 0; i < total; ++i) {
        engine::AudioClip clip;
        clip.path = "Audio/Sound/c" + std::to_string(i);
        recorder.play(static_cast<int>(i), clip, false, 1);
    }
    ASSERT_EQ(recorder.events().size(), limit);
    // With a limit of 100, total is 307 and the events kept are c207 to c306.
    EXPECT_EQ(recorder.events().front().clip, "Audio/Sound/c" + std::to_string(total - limit));
    EXPECT_EQ(recorder.events().back().clip, "Audio/Sound/c" + std::to_string(total - 1));
    EXPECT_EQ(recorder.count(Kind::Play, "Audio/Sound/c0"), 0u) << "the oldest are gone";

    // A stop names only the channel, yet its event carries the clip.
    recorder.stop(static_cast<int>(total - 1));
    EXPECT_EQ(recorder.events().size(), limit);
    EXPECT_EQ(recorder.events().back().kind, Kind::Stop);
    EXPECT_EQ(recorder.events().back().clip, "Audio/Sound/c" + std::to_string(total - 1));
}
