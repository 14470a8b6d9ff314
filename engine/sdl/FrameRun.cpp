/*
 * Runs the frame loop, ticking the engine directly without a window or going through the app with
 * one, then writes the screenshot if asked and turns the outcome into an exit code.
 */
#include "engine/sdl/FrameRun.h"

#include <algorithm>
#include <chrono>
#include <thread>

#include "engine/Engine.h"
#include "engine/platform/HeadlessPlatform.h"
#include "engine/sdl/SdlApp.h"

namespace engine {

int FrameRun::run(Engine& engine, SystemPlatform& platform, SdlApp* app) const {
    const bool shot = !screenshot.empty();
    if (!app) {
        for (long n = 0; frames < 0 || n < frames; ++n) {
            if (more && !more(n)) break;
            engine.tick(SdlApp::kFrameTime);
            if (engine.quitRequested()) break;
            if (paced && frames < 0) std::this_thread::sleep_for(std::chrono::milliseconds(16));
        }
        if (!shot) return 0;
        return SdlApp::screenshotHeadless(platform, width, height, screenshot) ? 0 : 1;
    }
    // One frame is held back for the capture itself: 10 frames run 9 here, and a negative count
    // becomes 0.
    const long before = shot ? std::max(frames - 1, 0L) : frames;
    if (paced) {
        app->run(before, more, fixedStep);
    } else {
        for (long n = 0; !engine.quitRequested() && (before < 0 || n < before); ++n) {
            if (more && !more(n)) break;
            app->frame();
        }
    }
    // In a window, quitting skips the picture and still returns 0.
    if (!shot || engine.quitRequested()) return 0;
    return app->screenshot(screenshot) ? 0 : 1;
}

}  // namespace engine
