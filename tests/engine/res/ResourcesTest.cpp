/*
 * Covers loading of text, sprites and audio clips, first from the fixture folder and then from a
 * temporary folder filled with damaged sound files. The second test assembles WAV files byte by
 * byte and pairs each with the clip, length and log entries expected. A sound file whose length
 * cannot be read still gives a clip of length 0, whereas a broken descriptor with no sound file
 * beside it gives no clip and one logged error.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "tests/engine/FixtureHarness.h"

using namespace engine;
using engine::testing::Harness;
using enginetests::fixtures;

TEST(Resources, TextSpritesAndClips) {
    Harness h(fixtures());
    auto& res = h.engine().resources();
    EXPECT_TRUE(res.text("Settings/build").has_value());
    EXPECT_FALSE(res.text("../../res/ResourcesTest.cpp").has_value()) << "paths never leave the folder";
    const SpriteDef* pill = res.sprite("Common/pill");
    ASSERT_NE(pill, nullptr);
    EXPECT_EQ(pill->kind, SpriteDef::Kind::Rounded);
    EXPECT_FLOAT_EQ(pill->color.b, 0.8f);
    EXPECT_EQ(res.sprite("Common/none"), nullptr);
    auto clip = res.audioClip("Audio/Sound/click");
    ASSERT_NE(clip, nullptr);
    EXPECT_DOUBLE_EQ(clip->length, 1.25);
    EXPECT_EQ(clip->name, "click");

    auto pending = res.textAsync("Settings/build");
    EXPECT_FALSE(pending.done()) << "asynchronous loads complete on a later frame";
    // One frame is enough to complete the load.
    h.step();
    ASSERT_TRUE(pending.done());
    EXPECT_TRUE(pending.result().has_value());
}

namespace {

// Lowest byte first, as RIFF files store their sizes: 16 becomes the bytes 16, 0, 0, 0. The braces
// build the string from four characters, so zero bytes are kept instead of ending it.
std::string le32Text(uint32_t v) {
    return {char(v & 0xff), char((v >> 8) & 0xff), char((v >> 16) & 0xff), char(v >> 24)};
}

}  // namespace

TEST(Resources, BadSoundFilesGiveALoggedRefusalOrNoLengthNeverAnExceptionOrAnOverRead) {
    Harness h(fixtures());
    const auto root = std::filesystem::path(::testing::TempDir()) / ("sounds-" + std::to_string(::getpid()));
    std::filesystem::create_directories(root / "Audio");
    // A second resource set over the temporary folder, apart from the fixtures that the harness
    // uses.
    Resources res(root);
    const auto write = [&](const std::string& name, const std::string& bytes) {
        std::ofstream(root / "Audio" / name, std::ios::binary | std::ios::trunc) << bytes;
    };
    // A fmt chunk of the right size, then 8 bytes of samples at 4 bytes a second.
    const std::string fmt = "fmt " + le32Text(16) + std::string(8, '\1') + le32Text(4) + std::string(4, '\0');
    // Eight bytes of samples at four bytes a second give the 2.0 seconds of the first case. The
    // byte rate stands at offset 8 of the fmt body, which is why eight filler bytes precede it.
    const std::string sound =
        "RIFF" + le32Text(36) + "WAVE" + fmt + "data" + le32Text(8) + std::string(8, 'x');
    // The cut file keeps the 12-byte RIFF header, the 8-byte chunk header and 10 bytes of the
    // body, so it ends in the middle of the byte rate. In the case with an empty fmt chunk, the
    // place where the byte rate would be holds sample bytes of 0x7f; a reader that ignored the
    // chunk size would take them for a rate and report a tiny length instead of 0.
    const struct {
        const char* name;
        std::string wav, json;  // "" : no such file
        bool clip;
        double length;
    } cases[] = {
        {"sound wav", sound, "", true, 2.0},
        {"wav cut inside fmt", sound.substr(0, 12 + 8 + 10), "", true, 0},
        {"fmt chunk too short for a byte rate",
         "RIFF" + le32Text(28) + "WAVE" + "fmt " + le32Text(0) + "data" + le32Text(8) +
             std::string(8, '\x7f'),
         "", true, 0},
        {"descriptor", "", R"({"length": 1.5})", true, 1.5},
        {"descriptor without length", "", "{}", true, 0},
        {"descriptor not JSON", "", "length: 2", false, 0},
        {"descriptor an array", "", "[1]", false, 0},
        {"length a text", "", R"({"length": "2"})", false, 0},
        {"length negative", "", R"({"length": -1})", false, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Every case uses the same file names, so what the case before wrote must go first, or it
        // would be loaded in place of a file this case leaves out.
        std::filesystem::remove(root / "Audio" / "s.wav");
        std::filesystem::remove(root / "Audio" / "s.json");
        if (!c.wav.empty()) write("s.wav", c.wav);
        if (!c.json.empty()) write("s.json", c.json);
        Log::clearMemory();
        // Declared outside the macro below, whose statement has a scope of its own.
        std::shared_ptr<const AudioClip> clip;
        ASSERT_NO_THROW(clip = res.audioClip("Audio/s"));
        EXPECT_EQ(clip != nullptr, c.clip);
        if (clip) {
            EXPECT_DOUBLE_EQ(clip->length, c.length);
        }
        // The log was cleared for this case, so a refusal has to be reported exactly once and an
        // accepted sound not at all.
        EXPECT_EQ(Log::count("bad audio descriptor", LogLevel::Error), c.clip ? 0u : 1u);
    }
    // An .ogg sound plays with a broken descriptor; only its length is unknown.
    write("s.ogg", "OggS");
    // Replaces the descriptor of the last case; that case had no .wav, so the .ogg is the one
    // sound file here.
    write("s.json", R"({"length": [1]})");
    Log::clearMemory();
    std::shared_ptr<const AudioClip> ogg;
    ASSERT_NO_THROW(ogg = res.audioClip("Audio/s"));
    ASSERT_NE(ogg, nullptr);
    EXPECT_DOUBLE_EQ(ogg->length, 0);
    EXPECT_EQ(Log::count("bad audio descriptor", LogLevel::Error), 1u);
    std::filesystem::remove_all(root);
}
