/*
 * Plays a generated WAV file through the SDL mixer on its dummy driver and follows the channel
 * numbers that play returns, from start to stop.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>

#include "engine/sdl/SdlMixerAudio.h"

using engine::SdlMixerAudio;

namespace {

// A short silent mono WAV: the smallest clip the mixer accepts.
std::filesystem::path writeWav(const std::filesystem::path& file, int samples) {
    std::ofstream out(file, std::ios::binary);
    auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
    // Samples are 16 bits wide, hence two bytes each.
    const uint32_t data = static_cast<uint32_t>(samples) * 2;
    out.write("RIFF", 4);
    // The RIFF size leaves out its own first 8 bytes: the 44-byte header less 8 is 36.
    u32(36 + data);
    out.write("WAVEfmt ", 8);
    u32(16);
    u16(1);
    u16(1);
    u32(22050);
    // Bytes per second: 22050 samples of two bytes on one channel.
    u32(44100);
    u16(2);
    u16(16);
    out.write("data", 4);
    u32(data);
    for (int i = 0; i < samples; ++i) u16(0);
    return file;
}

}  // namespace

TEST(SdlMixerAudio, PlaysLoopsAndStopsClipsOnChannels) {
    ::setenv("SDL_AUDIODRIVER", "dummy", 1);  // no sound card needed
    // The driver variable is set first because SDL reads it when audio is opened.
    SdlMixerAudio audio;
    if (!audio.open()) GTEST_SKIP() << "SDL_mixer cannot open even its dummy device";
    const auto dir = std::filesystem::temp_directory_path();
    // The process id keeps test runs side by side from sharing a file. 22050 samples last one
    // second.
    const auto clip = writeWav(dir / ("quorrel-mixer-test-" + std::to_string(::getpid()) + ".wav"), 22050);
    const int looped = audio.play(clip, true, 0.5f);
    ASSERT_GE(looped, 0);
    EXPECT_TRUE(audio.isPlaying(looped));
    const int once = audio.play(clip);
    EXPECT_NE(once, looped) << "a second sound takes its own channel";
    audio.stop(looped);
    EXPECT_FALSE(audio.isPlaying(looped));
    EXPECT_EQ(audio.play(dir / "no-such-clip.wav"), -1) << "a missing file plays nothing";
    audio.stopAll();
    EXPECT_FALSE(audio.isPlaying(once));
    std::filesystem::remove(clip);
}
