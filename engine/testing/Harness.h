#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/Engine.h"
#include "engine/platform/HeadlessPlatform.h"

namespace engine::testing {

struct HarnessOptions {
    /// Setting overrides as text ("store" → "GP"); merged over resources/Settings/build.json.
    std::map<std::string, std::string> settings;
    /// Seeds the engine's unseeded random source.
    uint64_t seed = 1;
    double frameTime = 1.0 / 60.0;
    std::filesystem::path resources = QUORREL_RESOURCES_DIR;
    /// Fixture folders laid over `resources` (searched first, last one first).
    std::vector<std::filesystem::path> overlays;
    /// The first scene; empty to start none.
    std::string scene = "Main";
    /// Keep the data folder after the test (to look at it, or to run again on it).
    bool keepDataFolder = false;
    /// Run on this folder (a run after an earlier one) instead of a fresh one; it is kept.
    std::filesystem::path folder;
};

/// The headless driver every screen test uses: a fresh data folder, a headless platform whose
/// clocks move only with `step` and `jump`, and the real engine frame loop.
class Harness {
  public:
    explicit Harness(HarnessOptions options = {});
    ~Harness();
    Harness(const Harness&) = delete;
    Harness& operator=(const Harness&) = delete;

    /// Loads the first scene and steps frames until every registered start condition holds
    /// (at most 30 simulated seconds).
    void start();
    /// n frames; each moves every clock (game time, real time, wall clock, uptime) by the frame time.
    void step(int frames = 1);
    /// Steps until `pred` holds or `seconds` of frames have run; true when it held.
    bool runUntil(const std::function<bool()>& pred, double seconds);
    /// Moves the clocks without frames (the app in the background, or a clock changed by the
    /// user); `uptimeToo` false keeps the device uptime (a reboot seen from the app).
    void jump(double seconds, bool uptimeToo = true);
    /// Focus lost or regained, dispatched in the next frame (which this steps).
    void focus(bool focused);
    void pause(bool paused);

    /// A node by path: "Root/Child" from a root, or from the first object named like the first part.
    Node* find(const std::string& path) const;

    // Input, injected as platform events and routed by the real event system. Each call
    // steps the frames it needs. A tap whose hit test at the node's centre lands on something
    // other than the node (or its descendants) fails the test, naming what it hit, and sends
    // nothing.
    bool tap(const std::string& path);
    bool press(const std::string& path);
    /// Lifts the pointer pressed by `press`, over `path` (or where it was pressed when empty).
    void release(const std::string& path = "");
    bool hold(const std::string& path, double seconds);
    /// Presses at the node's centre, moves by (dx, dy) canvas units (y up) over `seconds`, lifts.
    bool drag(const std::string& path, float dx, float dy, double seconds);
    /// Taps the field at `path` to focus it, then types `text` as keyboard input.
    bool typeText(const std::string& path, const std::string& text);
    void keyDown(int key);
    void keyUp(int key);
    /// Holds `n` extra touches away from every widget (0 lifts them).
    void touches(int n);
    /// What a tap at the node's centre would reach (null when nothing), without failing.
    Node* hitTest(const std::string& path);
    /// The node's centre in screen pixels.
    Vec2 screenCenter(const Node* node) const;
    /// Draws the tree as it stands with the window's renderer into an offscreen surface of the
    /// platform's screen size and writes it as a PNG; no display is needed.
    bool screenshot(const std::filesystem::path& file);
    /// Where a test's picture named `name` goes: into $QUORREL_SHOTS when set, to be looked at,
    /// or else into this harness's own folder, which goes with it; the folder is made.
    std::filesystem::path shot(const std::string& name) const;

    HeadlessPlatform& platform() { return *plat; }
    Engine& engine() { return *eng; }
    const std::filesystem::path& dataFolder() const { return folder; }
    double frameTime() const { return opts.frameTime; }

    /// Hooks later layers add: conditions for `start` to finish, and set-up run on each harness.
    static void addStartCondition(std::function<bool()> condition);
    static void addSetup(std::function<void(Harness&)> setup);
    static void addTeardown(std::function<void(Harness&)> teardown);

  private:
    bool checkHit(const std::string& what, const std::string& path, Vec2& screen);
    void pointer(InputEvent::Kind kind, Vec2 screen, int id = 0);

    HarnessOptions opts;
    Vec2 pressedAt;
    int heldTouches = 0;
    std::filesystem::path folder;
    std::unique_ptr<HeadlessPlatform> plat;
    std::unique_ptr<Engine> eng;
};

}  // namespace engine::testing
