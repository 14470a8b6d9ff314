/*
 * Plays a short clip through an AudioSource and checks what the AudioRecorder, the backend of the
 * test engine, was told. The fixture starts an engine, one source and a reference to the current
 * recorder; the tests then step frames and compare isPlaying() with the recorded events. Timings
 * rest on the clip's 1.25 s, which is 75 frames at 60 per second.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioListener.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/res/Resources.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"

using engine::AudioListener;
using engine::AudioRecorder;
using engine::AudioSource;
using engine::Node;
using engine::testing::Harness;
using Kind = engine::AudioRecorder::Event::Kind;

namespace {

constexpr const char* click = "Audio/Sound/click";  // 1.25 s long

struct Audio : ::testing::Test {
    // Has to stay the first member: the node and the current recorder below are looked up while
    // this engine is running.
    Harness h{{.resources = QUORREL_TESTS_DIR "/engine/fixtures/resources", .scene = ""}};
    AudioSource* source = Node::create("AudioMng")->add<AudioSource>();
    AudioRecorder& recorder = *AudioRecorder::current();

    std::shared_ptr<const engine::AudioClip> clip() { return h.engine().resources().audioClip(click); }
    // Adding 0.5 rounds to the nearest frame, so a product just below a whole number does not lose
    // one.
    void seconds(double s) { h.step(static_cast<int>(s * 60 + 0.5)); }
};

}  // namespace

TEST_F(Audio, MusicLoopsUntilStopped) {
    source->configure({{"clip", click}, {"loop", true}, {"volume", 0.5}}, {});
    source->play();
    seconds(5);
    EXPECT_TRUE(source->isPlaying()) << "a looping clip outlasts its length";
    source->stop();
    EXPECT_FALSE(source->isPlaying());
    // Five seconds are four full passes of the clip, but looping records nothing: there is one
    // Play and one Stop.
    ASSERT_EQ(recorder.events().size(), 2u);
    EXPECT_EQ(recorder.events()[0].kind, Kind::Play);
    EXPECT_TRUE(recorder.events()[0].loop);
    EXPECT_FLOAT_EQ(recorder.events()[0].volume, 0.5f);
    EXPECT_EQ(recorder.count(Kind::Stop, click), 1u);
}

TEST_F(Audio, ClipEndsAfterItsLengthInRealTimeWhateverTheTimeScale) {
    engine::Time::setTimeScale(0);
    source->setClip(clip());
    source->play();
    // 72 of the clip's 75 frames; the next 0.1 s brings it to 78. The time scale of 0 must not
    // hold the clip back.
    seconds(1.2);
    EXPECT_TRUE(source->isPlaying());
    seconds(0.1);
    EXPECT_FALSE(source->isPlaying());
    source->stop();
    EXPECT_EQ(recorder.count(Kind::Stop, click), 0u) << "a finished clip needs no stop";
}

TEST_F(Audio, OneShotsPlayOverTheMainClipAndStopWithIt) {
    auto music = clip();
    source->setClip(music);
    source->setLoop(true);
    source->play();
    source->playOneShot(clip(), 0.5f);
    EXPECT_EQ(source->clip(), music) << "a one-shot leaves the main clip alone";
    EXPECT_TRUE(recorder.events()[0].loop);
    EXPECT_FALSE(recorder.events()[1].loop);
    EXPECT_FLOAT_EQ(recorder.events()[1].volume, 0.5f);
    EXPECT_EQ(recorder.count(Kind::Play, click), 2u);
    EXPECT_NE(recorder.events()[0].channel, recorder.events()[1].channel);
    // One stop ends both channels, so two Stop events are recorded.
    source->stop();
    EXPECT_EQ(recorder.count(Kind::Stop, click), 2u);

    // A one-shot alone keeps the source playing for its length.
    source->playOneShot(clip());
    seconds(1);
    EXPECT_TRUE(source->isPlaying());
    seconds(0.5);
    EXPECT_FALSE(source->isPlaying());
}

TEST_F(Audio, MuteAndVolumeReachWhatPlays) {
    source->setClip(clip());
    source->setLoop(true);
    // Clamped to 1 and set before anything plays, so it leaves no Volume event. The list below
    // therefore begins with the mute.
    source->setVolume(1.5f);
    EXPECT_EQ(source->volume(), 1.0f);
    source->play();
    source->setMute(true);
    EXPECT_TRUE(source->isPlaying()) << "muted music keeps running";
    source->setMute(false);
    source->setVolume(0.25f);
    std::vector<float> volumes;
    for (const auto& e : recorder.events())
        if (e.kind == Kind::Volume) volumes.push_back(e.volume);
    // Muting sends 0, unmuting sends the source's own volume of 1 again, and the last entry is the
    // new volume.
    EXPECT_EQ(volumes, (std::vector<float>{0.0f, 1.0f, 0.25f}));
}

TEST_F(Audio, PauseHoldsTheRestOfTheClip) {
    source->setClip(clip());
    source->play();
    seconds(0.5);
    source->pause();
    seconds(5);
    EXPECT_FALSE(source->isPlaying());
    source->unPause();
    // 0.5 s before the pause and 0.7 s after it make 72 frames, still short of 75. The five paused
    // seconds do not count.
    seconds(0.7);
    EXPECT_TRUE(source->isPlaying());
    seconds(0.1);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(recorder.count(Kind::Pause, click), 1u);
    EXPECT_EQ(recorder.count(Kind::Resume, click), 1u);
}

TEST_F(Audio, DisablingOrDestroyingTheSourceStopsIt) {
    source->setClip(clip());
    // A looping clip cannot end by itself, so both Stop events must come from the deactivation and
    // the destruction.
    source->setLoop(true);
    source->play();
    source->node()->setActive(false);
    EXPECT_EQ(recorder.count(Kind::Stop, click), 1u);
    source->node()->setActive(true);
    source->play();
    source->node()->destroy();
    EXPECT_EQ(recorder.count(Kind::Stop, click), 2u);
}

TEST_F(Audio, TheBackendForgetsTheChannelsOfSoundsThatEnded) {
    // A sound on a source of its own, removed once it is over, as the game plays its sounds.
    auto* sound = Node::create("Sound")->add<AudioSource>();
    sound->setClip(clip());
    sound->play();
    const int soundChannel = recorder.events().back().channel;
    source->playOneShot(clip());
    const int shotChannel = recorder.events().back().channel;
    seconds(1.5);
    sound->node()->destroy();
    h.step();
    source->playOneShot(clip());  // the next one-shot lets the ended one go
    // Counted after the one-shot, which records a Play of its own. A volume change on a forgotten
    // channel records nothing, so the count must stay the same.
    const size_t before = recorder.events().size();
    recorder.setVolume(soundChannel, 0.5f);
    recorder.setVolume(shotChannel, 0.5f);
    EXPECT_EQ(recorder.events().size(), before) << "the backend still holds channels whose sound ended";
    EXPECT_EQ(recorder.count(Kind::Stop, click), 0u) << "a sound that ended needs no stop";
}

TEST_F(Audio, ASecondListenerIsReported) {
    Node::create("Main")->add<AudioListener>();
    h.step();
    EXPECT_EQ(AudioListener::count(), 1);
    EXPECT_EQ(engine::Log::count("audio listeners", engine::LogLevel::Warning), 0u);
    Node* extra = Node::create("Extra");
    extra->add<AudioListener>();
    h.step();
    EXPECT_EQ(engine::Log::count("audio listeners", engine::LogLevel::Warning), 1u);
    // The count drops within the call, without another step.
    extra->destroy();
    EXPECT_EQ(AudioListener::count(), 1);
}
