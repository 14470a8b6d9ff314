/*
 * Runs the frame loop without a window and checks when it stops, what it returns and what picture
 * it leaves. Program supplies an engine and a platform with a data folder of its own, and counts
 * frames around each run. The picture test reads the size back from the PNG header instead of
 * decoding the image.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "engine/Engine.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/sdl/FrameRun.h"

using namespace engine;

namespace {

// A program's engine as its main makes it, headless, over the engine's fixture resources.
struct Program {
    // Members are built in the order written: the platform takes its data folder from this path
    // and the engine takes the platform, so the order must stay.
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("frame-run-" + std::to_string(::getpid()));
    SystemPlatform platform{folder / "data"};
    Engine eng{platform, {.resources = QUORREL_TESTS_DIR "/engine/fixtures/resources"}};

    ~Program() { std::filesystem::remove_all(folder); }
    uint64_t framesRunBy(const FrameRun& run) {
        // The difference is taken because one program makes several runs and the count does not
        // start again for each.
        const uint64_t before = Time::frameCount();
        EXPECT_EQ(run.run(eng, platform, nullptr), 0);
        return Time::frameCount() - before;
    }
};

// Width and height from a PNG's header.
std::pair<int, int> pngSize(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // These 24 bytes are the signature (8), the length and name of the first chunk (4 each), then
    // width and height. They start as zeros, so a file that cannot be read gives 0 by 0.
    unsigned char b[24] = {};
    in.read(reinterpret_cast<char*>(b), sizeof b);
    // PNG stores its numbers with the highest byte first.
    auto be = [&](int at) { return b[at] << 24 | b[at + 1] << 16 | b[at + 2] << 8 | b[at + 3]; };
    return {be(16), be(20)};
}

}  // namespace

TEST(FrameRun, HeadlessRunsTheFramesAskedOrUntilToldToStop) {
    Settings::reset();
    Program p;
    EXPECT_EQ(p.framesRunBy({.frames = 0}), 0u);
    EXPECT_EQ(p.framesRunBy({.frames = 5}), 5u);
    long asked = -1;
    // Consulted before a frame with the number already run: at 6 it still agrees, at 7 it refuses,
    // so seven frames run. It writes to a local of the test, which must outlive the run.
    const FrameRun stopAtSeven{.paced = false, .more = [&](long ran) {
                                   asked = ran;
                                   return ran < 7;
                               }};
    EXPECT_EQ(p.framesRunBy(stopAtSeven), 7u) << "no frame limit: only the question ends it";
    EXPECT_EQ(asked, 7) << "asked with the count run so far";
    // The question would go on for ever, so the limit has to end the run.
    const FrameRun limitFirst{.frames = 3, .more = [](long) { return true; }};
    EXPECT_EQ(p.framesRunBy(limitFirst), 3u);
}

TEST(FrameRun, HeadlessPictureIsWrittenAtItsSizeAfterTheFrames) {
    Settings::reset();
    Program p;
    const std::filesystem::path file = p.folder / "shot.png";
    EXPECT_EQ(p.framesRunBy({.frames = 2, .screenshot = file, .width = 120, .height = 200}), 2u);
    ASSERT_TRUE(std::filesystem::exists(file));
    // The header must carry the size asked for, not one chosen by the platform.
    EXPECT_EQ(pngSize(file), std::make_pair(120, 200));
    // Under a file, where no folder can be made.
    const FrameRun blocked{.frames = 1, .screenshot = file / "x.png"};
    EXPECT_EQ(blocked.run(p.eng, p.platform, nullptr), 1)
        << "a picture that cannot be written fails the program";
}
