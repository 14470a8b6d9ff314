/*
 * Checks that the player's switches reach the devices: vibration through a HapticsRecorder, music
 * and sound through the audio manager. The switches live in the shared SettingData, which the
 * tests change by reference, so the managers see a new value at their next call.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "foundation/core/AudioMng.h"
#include "foundation/core/SettingLogic.h"
#include "foundation/core/VibrationMng.h"
#include "sdk/device/Haptics.h"
#include "tests/foundation/RecordFixture.h"

using testrecords::RecordTest;

class VibrateTest : public RecordTest {};

TEST_F(VibrateTest, TheVibrationSwitchIsObeyed) {
    auto haptics = std::make_shared<sdk::HapticsRecorder>();
    sdk::Haptics::setCurrent(haptics);
    auto& settings = Quorrel::DataMng::Instance().SettingData;
    for (bool on : {true, false}) {
        settings.Vibrate = on;
        // Recorder and log are emptied per round, so the counts belong to one call with the switch
        // in its current position.
        haptics->played.clear();
        engine::Log::clearMemory();
        Vastrel::VibrationMng::Instance().VibrateTiny();
        EXPECT_EQ(haptics->played.size(), on ? 1u : 0u);
        EXPECT_EQ(engine::Log::count("VIBRATE PlayConstant(1f, 0.0f, 0.02f)"), on ? 1u : 0u);
    }
    settings.Vibrate = true;
    Vastrel::VibrationMng::Instance().VibrateTiny();
    EXPECT_FLOAT_EQ(haptics->played.back().duration, 0.02f);
    sdk::Haptics::setCurrent(nullptr);
}

TEST_F(VibrateTest, StartAudioBySettingAppliesBothSwitches) {
    auto& settings = Quorrel::DataMng::Instance().SettingData;
    settings.Music = false;
    settings.Sound = true;
    auto* audio = Vastrel::AudioMng::Instance();
    audio->Init("Audio/Music/", "Audio/Sound/");
    Quorrel::SettingLogic().StartAudioBySetting();
    // The music track is chosen even with music switched off; the switch only mutes its source.
    // The mute flags are the opposite of the switches.
    EXPECT_EQ(audio->playingMusic, "ui");
    EXPECT_TRUE(audio->musicAudioSource->mute());
    EXPECT_FALSE(audio->isMuteSound);
}
