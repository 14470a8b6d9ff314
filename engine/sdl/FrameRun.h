#pragma once

#include <filesystem>
#include <functional>

namespace engine {

class Engine;
class SystemPlatform;
class SdlApp;

/// A program's frame loop after its engine has started: frames in its window, or headless
/// when it has none, then the screen as a PNG when one is asked for.
struct FrameRun {
    /// Frames to run; negative runs until the program quits or `more` says no.
    long frames = -1;
    /// Written after the frames; in a window the last of them is the frame captured.
    std::filesystem::path screenshot;
    /// The size of a headless screenshot, in pixels.
    int width = 540, height = 960;
    /// Frames follow the wall clock at 60 per second (headless only when unbounded, so a
    /// bounded run ends at once); otherwise each frame is one fixed step, run as fast as it goes.
    bool paced = true;
    /// Paced frames each tick one fixed step all the same: the clock sets when a frame runs,
    /// not how much game time it moves on.
    bool fixedStep = false;
    /// Asked with the count run so far before each frame; no ends the run.
    std::function<bool(long)> more;

    /// Runs the frames and writes the screenshot; returns the program's exit code (1 when the
    /// picture could not be written). `app` is null headless.
    int run(Engine& engine, SystemPlatform& platform, SdlApp* app) const;
};

}  // namespace engine
