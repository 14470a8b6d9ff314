/*
 * Checks sound and music playback, waits that follow game time, and the sprite cache. Each test
 * builds its own headless Harness first, because the managers work on the running engine, and then
 * moves time by stepping frames, 60 to the second. What was heard is read from the audio recorder,
 * while caches and active sources are read from the managers themselves.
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

// Options for an engine with only what the test creates. Tests that need the small made-up
// animators or atlases pass the fixture folder in place of the game's resources.
engine::testing::HarnessOptions bare(const char* resources = QUORREL_RESOURCES_DIR) {
    engine::testing::HarnessOptions o;
    o.scene = "";
    o.resources = resources;
    return o;
}

// Init leaves sounds muted, so the unmute has to follow it; without it PlaySound would play
// nothing.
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
    // Ten frames are about 0.17 s, inside the half second, so the repeat is dropped. With the 21
    // below it makes 31 frames, about 0.52 s, and the sound may play again.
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
    // If the exclusive time were kept by the device clock, the next sound would stay blocked for
    // an hour.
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
    // A muted call must not start the exclusive time; otherwise its ten seconds would swallow the
    // first sound after unmuting.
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
    // The key is asserted before the lookup below, since operator[] on a map would add a null
    // entry itself and make that check pass.
    ASSERT_EQ(a->audioName2Clip.count("no_such_sound"), 1u);
    EXPECT_EQ(a->audioName2Clip["no_such_sound"], nullptr);
}

TEST(AudioMngTest, PlayMusicTwiceKeepsTheTrackGoing) {
    Harness h(bare());
    AudioMng* a = unmutedAudio();
    a->PlayMusic("ui");
    h.step(30);
    // Asking for the track already playing must not start it again, so the recorder still holds
    // one start.
    a->PlayMusic("ui");
    EXPECT_EQ(
        engine::AudioRecorder::current()->count(engine::AudioRecorder::Event::Kind::Play, "Audio/Music/ui"),
        1u);
    a->SetMusicMute(true);
    EXPECT_TRUE(a->musicAudioSource->isPlaying()) << "muted music runs on silently";
}

TEST(AudioMngTest, ARestartMakesAFreshManagerAndASceneLoadKeepsIt) {
    Harness h(bare());
    AudioMng* a = AudioMng::Instance();
    h.engine().scenes().loadScene("Main");
    h.step();
    EXPECT_EQ(AudioMng::Instance(), a) << "kept across scene loads";
    // Removing the root node stands for a restart. After the step, Instance has to build a new
    // manager instead of handing back the old pointer.
    h.engine().scenes().findRoot("AudioMng")->destroy();
    h.step();
    AudioMng* b = AudioMng::Instance();
    EXPECT_NE(b, nullptr);
    EXPECT_EQ(h.engine().scenes().findRoot("AudioMng"), b->node());
}

TEST(AsyncHelpTest, DelayFreezesAtTimeScaleZeroWhileTimersRun) {
    Harness h(bare());
    auto d = AsyncHelp::Delay(0.1f);
    bool timer = false;
    Vastrel::TavoTimer::RegisterOnceTime(0.1f, [&] { timer = true; });
    // At scale 0 the 30 frames below are half a second of real time, enough for the 0.1 s timer,
    // while Delay counts scaled time and stays put. Back at scale 1, seven frames, about 0.117 s,
    // complete it.
    engine::Time::setTimeScale(0);
    h.step(30);
    EXPECT_TRUE(timer);
    EXPECT_FALSE(d.done());
    engine::Time::setTimeScale(1);
    h.step(7);
    EXPECT_TRUE(d.done());
}

TEST(AsyncHelpTest, PlayAnimMeasuresTheStateAndWaitsItsLength) {
    Harness h(bare(QUORREL_TESTS_DIR "/engine/fixtures/resources"));
    engine::Node* n = engine::Node::create("Anim");
    auto* animator = n->add<engine::Animator>();
    animator->setController("Anim/DemoUI");

    struct Case {
        const char* name;
        double speed;
        int framesAtMost;  // frames until the wait ends
        int framesAtLeast;
    };
    // 0.3 s is 18 frames, and measuring the state takes a little longer, hence 19 to 22. At speed
    // 0 the state would never end, so the wait stops after the two frames of measuring.
    for (const Case& c : {Case{"speed 1 waits 0.3 s", 1, 22, 19}, Case{"speed 0 only measures", 0, 2, 2}}) {
        animator->setSpeed(c.speed);
        auto wait = AsyncHelp::PlayAnim(animator, "Open", true);
        int frames = 0;
        // The limit of 100 frames turns a wait that never ends into a failed check and not a hang.
        while (!wait.done() && frames < 100) {
            h.step();
            ++frames;
        }
        EXPECT_LE(frames, c.framesAtMost) << c.name;
        EXPECT_GE(frames, c.framesAtLeast) << c.name;
    }
    auto length = Vastrel::AnimUtil::GetStateLength(animator, "Pulse");
    h.step(2);
    ASSERT_TRUE(length.done());
    EXPECT_FLOAT_EQ(length.result(), 0.0f) << "a state that is not current gives 0";
}

TEST(TavoResManagerTest, AtlasesAndSpritesAreCachedMissesIncluded) {
    Harness h(bare(QUORREL_TESTS_DIR "/engine/fixtures/resources"));
    auto& res = Vastrel::TavoResManager::Instance();
    // The manager is a singleton, so sprites cached by an earlier test are dropped first; the
    // atlas count of 1 depends on it.
    res.ResetForTest();
    const engine::SpriteDef* white = res.LoadSprite("Common/white");
    const engine::SpriteDef* pill = res.LoadSprite("Common/pill");
    ASSERT_TRUE(white && pill);
    EXPECT_EQ(res.atlasDic.size(), 1u) << "one atlas load for two sprites";
    EXPECT_EQ(res.LoadSprite("Common/white"), white);
    EXPECT_EQ(res.LoadSprite("Common/nothing"), nullptr);
    EXPECT_EQ(res.SpriteList.count("Common/nothing"), 1u) << "the miss is cached";
    // A path needs an atlas and a sprite. A missing slash or an unknown atlas throws, while an
    // unknown sprite in a known atlas only gives null.
    EXPECT_THROW(res.LoadSprite("white"), Vastrel::SpriteLoadError);
    EXPECT_THROW(res.LoadSprite("NoAtlas/white"), Vastrel::SpriteLoadError);
    res.ResetForTest();
}
