/*
 * Checks the audio manager by what the headless recorder heard and by the manager's own state. A
 * sound passes the mute test and then its exclusive time, which drops repeats of the same name
 * until it has run out; its source is released when the clip ends. Music keeps one track going.
 * The manager starts muted, so tests that expect sound have to unmute it first.
 */
#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/audio/AudioRecorder.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/Harness.h"
#include "foundation/core/AnimUtil.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/AudioMng.h"
#include "foundation/core/TavoResManager.h"
#include "foundation/core/TavoTimer.h"

using engine::testing::Harness;
using Vastrel::AsyncHelp;
using Vastrel::AudioMng;

namespace {

engine::testing::HarnessOptions bare(const char* resources = QUORREL_RESOURCES_DIR) {
    engine::testing::HarnessOptions o;
    o.scene = "";
    o.resources = resources;
    return o;
}

// Init sets the two folders that names are looked up in, so it comes before any play call.
AudioMng* unmutedAudio() {
    AudioMng* a = AudioMng::Instance();
    a->Init("Audio/Music/", "Audio/Sound/");
    a->SetSoundMute(false);
    return a;
}

/// How often the sound was heard: the headless backend records what plays.
int played(const AudioMng*, const std::string& name) {
    return static_cast<int>(engine::AudioRecorder::current()->count(engine::AudioRecorder::Event::Kind::Play,
                                                                    "Audio/Sound/" + name));
}

}  // namespace

TEST(AudioMngTest, ExclusiveTimeDropsRepeats) {
    Harness h(bare());
    AudioMng* a = unmutedAudio();
    a->PlaySound("hint", 0.5f);
    // The second call comes after 10 frames, about 0.17 seconds, and is dropped. The third comes
    // 31 frames after the first, about 0.52 seconds, and plays, which also shows that a dropped
    // call does not extend the 0.5 seconds.
    h.step(10);
    a->PlaySound("hint", 0.5f);
    EXPECT_EQ(played(a, "hint"), 1);
    h.step(21);
    a->PlaySound("hint", 0.5f);
    EXPECT_EQ(played(a, "hint"), 2);
    EXPECT_EQ(
        engine::AudioRecorder::current()->count(engine::AudioRecorder::Event::Kind::Play, "Audio/Sound/hint"),
        2u);
}

TEST(AudioMngTest, ExclusivityIgnoresTheDeviceClock) {
    Harness h(bare());
    AudioMng* a = unmutedAudio();
    a->PlaySound("hint", 0.02f);
    // If the next allowed time were kept in device time, this would silence the sound for an hour;
    // by game time 33 ms have passed, more than the 20 ms asked for.
    h.platform().wallClockMs -= 3600 * 1000;  // the user sets the clock back an hour
    h.step(2);                                // 33 ms later
    a->PlaySound("hint", 0.02f);
    EXPECT_EQ(played(a, "hint"), 2);
}

TEST(AudioMngTest, MutedSoundsRecordNothingAndStartSilent) {
    Harness h(bare());
    AudioMng* a = AudioMng::Instance();
    a->Init("Audio/Music/", "Audio/Sound/");
    EXPECT_TRUE(a->isMuteSound) << "silent until the settings apply";
    a->PlaySound("coin", 10);
    // An entry made while muted would block the call below for 10 seconds.
    EXPECT_TRUE(a->soundName2NextPlayTime.empty());
    a->SetSoundMute(false);
    a->PlaySound("coin", 10);
    EXPECT_EQ(played(a, "coin"), 1) << "the first call after unmuting plays at once";
}

TEST(AudioMngTest, EachSoundHasItsOwnSourceUntilItEnds) {
    Harness h(bare());
    AudioMng* a = unmutedAudio();
    a->PlaySound("level_clear", 0);
    a->PlaySound("coin", 0);
    EXPECT_EQ(a->ActiveSoundSources(), 2u);
    h.step(60);  // longer than both clips
    EXPECT_EQ(a->ActiveSoundSources(), 0u);
}

TEST(AudioMngTest, AMissingClipPlaysNothingAndIsCached) {
    Harness h(bare());
    AudioMng* a = unmutedAudio();
    a->PlaySound("no_such_sound", 0);
    EXPECT_EQ(a->ActiveSoundSources(), 0u);
    // Checked before the lookup below, because operator[] would itself insert a null entry for an
    // absent name.
    ASSERT_EQ(a->audioName2Clip.count("no_such_sound"), 1u);
    EXPECT_EQ(a->audioName2Clip["no_such_sound"], nullptr);
}

TEST(AudioMngTest, PlayMusicTwiceKeepsTheTrackGoing) {
    Harness h(bare());
    AudioMng* a = unmutedAudio();
    a->PlayMusic("ui");
    h.step(30);
    a->PlayMusic("ui");
    EXPECT_EQ(
        engine::AudioRecorder::current()->count(engine::AudioRecorder::Event::Kind::Play, "Audio/Music/ui"),
        1u);
    // Muting must not stop the source, or the track would have to start over when unmuted.
    a->SetMusicMute(true);
    EXPECT_TRUE(a->musicAudioSource->isPlaying()) << "muted music runs on silently";
}

TEST(AudioMngTest, ARestartMakesAFreshManagerAndASceneLoadKeepsIt) {
    Harness h(bare());
    AudioMng* a = AudioMng::Instance();
    h.engine().scenes().loadScene("Main");
    h.step();
    EXPECT_EQ(AudioMng::Instance(), a) << "kept across scene loads";
    // From here on a points to a destroyed object. A new manager may get the same address, so
    // comparing b with a would prove nothing; the node is compared instead.
    h.engine().scenes().findRoot("AudioMng")->destroy();
    h.step();
    AudioMng* b = AudioMng::Instance();
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(h.engine().scenes().findRoot("AudioMng"), b->node());
}

TEST(AudioMngTest, TenPlaysAFifthOfASecondApartAreAllHeardUnlessMuted) {
    Harness h(bare());
    AudioMng* a = unmutedAudio();
    for (int i = 0; i < 10; ++i) {
        a->PlaySound("box_open", 0.02f);
        // 12 frames are 0.2 seconds, ten times the exclusive time, so no call is dropped as a
        // repeat.
        h.step(12);
    }
    EXPECT_EQ(played(a, "box_open"), 10);
    a->SetSoundMute(true);
    for (int i = 0; i < 10; ++i) {
        a->PlaySound("box_open", 0.02f);
        h.step(12);
    }
    // Still 10: the second round ran muted and added no plays.
    EXPECT_EQ(played(a, "box_open"), 10);
}
