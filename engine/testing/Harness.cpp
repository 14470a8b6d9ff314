/*
 * Drives the real engine frame by frame on a headless platform, so a test can load a scene, feed
 * it input and look at the result. Input goes into the platform's queue and reaches the widgets
 * when a later step ticks the engine, which is why the input methods step after pushing. The
 * methods that aim at a node first check that a ray at its centre reaches it, then work in screen
 * pixels. Hooks kept in process-wide lists let other code join in at construction, start and
 * destruction; they have to be registered before the harness reaches that point.
 */
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <cstdlib>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"
#include "engine/sdl/SdlRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/UiTree.h"

namespace engine::testing {
namespace {

// The hook lists are function-local statics so that initialisers in other source files can
// register during static initialisation, when a plain global vector here might not be constructed
// yet.
std::vector<std::function<bool()>>& startConditions() {
    static std::vector<std::function<bool()>> v;
    return v;
}
std::vector<std::function<void(Harness&)>>& setups() {
    static std::vector<std::function<void(Harness&)>> v;
    return v;
}
std::vector<std::function<void(Harness&)>>& teardowns() {
    static std::vector<std::function<void(Harness&)>> v;
    return v;
}

// The process id keeps parallel test runs apart and the counter keeps harnesses within one process
// apart. An earlier process may have had the same id, so whatever is left under that name is
// deleted first.
std::filesystem::path freshFolder(const std::string& app) {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path() /
                (app + "-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
    std::filesystem::remove_all(base);
    std::filesystem::create_directories(base);
    return base;
}

}  // namespace

void Harness::addStartCondition(std::function<bool()> condition) {
    startConditions().push_back(std::move(condition));
}
void Harness::addSetup(std::function<void(Harness&)> setup) {
    setups().push_back(std::move(setup));
}
void Harness::addTeardown(std::function<void(Harness&)> teardown) {
    teardowns().push_back(std::move(teardown));
}

// The order matters. Settings are reset, then build.json is merged, then the test's own values, so
// the latter win. The folder name reads a setting and so comes after them. The random source is
// seeded before the engine exists, and the setup hooks run last because they receive a harness
// with a working engine.
Harness::Harness(HarnessOptions options) : opts(std::move(options)) {
    Log::clearMemory();
    Settings::reset();
    Settings::mergeFile(opts.resources / "Settings" / "build.json");
    Settings::mergeStrings(opts.settings);
    if (opts.folder.empty()) {
        // Named after the program under test, so its leftovers are found by name.
        folder = freshFolder(Settings::getString("app.name", "app"));
    } else {
        folder = opts.folder;
        // A folder handed in by the caller must outlive this harness, so the destructor is told to
        // leave it alone.
        opts.keepDataFolder = true;
    }
    UnseededRandom::seed(opts.seed);
    plat = std::make_unique<HeadlessPlatform>(folder / "data");
    plat->capture = [] { return SdlRenderer::renderOffscreen(); };
    eng = std::make_unique<Engine>(*plat, EngineOptions{.resources = opts.resources});
    for (const auto& dir : opts.overlays) eng->resources().addOverlay(dir);
    for (auto& s : setups()) s(*this);
}

// Teardown hooks run while the engine and platform still exist. The engine holds a reference to
// the platform and goes first, and the folder is removed only once both are gone.
Harness::~Harness() {
    for (auto& t : teardowns()) t(*this);
    eng.reset();
    plat.reset();
    if (!opts.keepDataFolder) {
        // With an error code, a failed removal is ignored instead of throwing out of the
        // destructor.
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
}

void Harness::start() {
    if (!opts.scene.empty()) eng->start(opts.scene);
    // One frame runs before the conditions are asked, even when no scene is loaded or no condition
    // is registered.
    step();
    const bool done = runUntil(
        [] {
            for (auto& c : startConditions())
                if (!c()) return false;
            return true;
        },
        30.0);
    if (!done) ADD_FAILURE() << "the start sequence did not finish within 30 simulated seconds";
}

void Harness::step(int frames) {
    for (int i = 0; i < frames; ++i) {
        // The clocks move before the tick, so the frame already sees the new time.
        plat->advance(opts.frameTime);
        eng->tick(opts.frameTime);
    }
}

// Seconds are rounded to whole frames: 30 s at 1/60 s gives 1800. The predicate is asked before
// the first frame and again after the last, up to 1801 times, so zero seconds still checks once
// without stepping.
bool Harness::runUntil(const std::function<bool()>& pred, double seconds) {
    const int maxFrames = static_cast<int>(seconds / opts.frameTime + 0.5);
    for (int i = 0; i <= maxFrames; ++i) {
        if (pred()) return true;
        if (i < maxFrames) step();
    }
    return false;
}

void Harness::jump(double seconds, bool uptimeToo) {
    plat->advance(seconds, uptimeToo);
}

void Harness::focus(bool focused) {
    plat->pushFocus(focused);
    step();
}

void Harness::pause(bool paused) {
    plat->pushPause(paused);
    step();
}

Node* Harness::find(const std::string& path) const {
    return eng->scenes().find(path);
}

Vec2 Harness::screenCenter(const Node* node) const {
    return Canvas::worldToScreen(node->localToWorld().apply(node->rect().center()));
}

bool Harness::screenshot(const std::filesystem::path& file) {
    const auto image = SdlRenderer::renderOffscreen();
    if (!image) {
        ADD_FAILURE() << "screenshot " << file << ": nothing could be drawn";
        return false;
    }
    return SdlRenderer::writePng(*image, file);
}

// An empty QUORREL_SHOTS counts as unset. A failure to create the folder is not reported here; it
// shows when the picture is written.
std::filesystem::path Harness::shot(const std::string& name) const {
    const char* env = std::getenv("QUORREL_SHOTS");
    const std::filesystem::path dir = env && *env ? std::filesystem::path(env) : folder / "shots";
    std::error_code ec;
    std::filesystem::create_directories(dir, ec);
    return dir / name;
}

Node* Harness::hitTest(const std::string& path) {
    Node* n = find(path);
    if (!n) return nullptr;
    return UiTree::raycast(n->localToWorld().apply(n->rect().center()));
}

bool Harness::checkHit(const std::string& what, const std::string& path, Vec2& screen) {
    Node* n = find(path);
    if (!n) {
        ADD_FAILURE() << what << " " << path << ": no such node";
        return false;
    }
    if (!n->activeInHierarchy()) {
        ADD_FAILURE() << what << " " << path << ": the node is inactive";
        return false;
    }
    Node* hit = hitTest(path);
    // A hit on a descendant counts as a hit on the node, as when a button's label lies on top of
    // it.
    if (hit != n && !(hit && hit->isChildOf(n))) {
        ADD_FAILURE() << what << " " << path << " hit " << (hit ? hit->path() : std::string("nothing"));
        return false;
    }
    // Written only on success, so callers must not use the point after a false return.
    screen = screenCenter(n);
    return true;
}

void Harness::pointer(InputEvent::Kind kind, Vec2 screen, int id) {
    InputEvent e;
    e.kind = kind;
    e.pointerId = id;
    e.x = screen.x;
    e.y = screen.y;
    plat->pushInput(e);
}

bool Harness::tap(const std::string& path) {
    Vec2 at;
    if (!checkHit("tap", path, at)) return false;
    // Down and up go into separate frames, so the engine processes the press before the release
    // arrives.
    pointer(InputEvent::Kind::PointerDown, at);
    step();
    pointer(InputEvent::Kind::PointerUp, at);
    step();
    return true;
}

bool Harness::press(const std::string& path) {
    Vec2 at;
    if (!checkHit("press", path, at)) return false;
    pressedAt = at;
    pointer(InputEvent::Kind::PointerDown, at);
    step();
    return true;
}

// A path that is not found fails the test, but the pointer is still lifted where it was pressed,
// so it does not stay down for later input.
void Harness::release(const std::string& path) {
    Vec2 at = pressedAt;
    if (!path.empty()) {
        if (Node* n = find(path))
            at = screenCenter(n);
        else
            ADD_FAILURE() << "release " << path << ": no such node";
    }
    pointer(InputEvent::Kind::PointerUp, at);
    step();
}

bool Harness::hold(const std::string& path, double seconds) {
    if (!press(path)) return false;
    // The press has already stepped one frame, hence the minus one: 0.5 s at 1/60 s is 30 frames,
    // one in press and 29 here.
    step(std::max(0, static_cast<int>(seconds / opts.frameTime + 0.5) - 1));
    release();
    return true;
}

bool Harness::drag(const std::string& path, float dx, float dy, double seconds) {
    Vec2 at;
    if (!checkHit("drag", path, at)) return false;
    const float k = Canvas::screenScale();
    // Canvas units become pixels and y flips, since screen y grows downwards. At a scale of 0.5, a
    // drag of (100, 40) moves the pointer by (50, -20) pixels.
    const Vec2 delta{dx * k, -dy * k};
    // At least one move is sent, even for zero seconds, which also keeps the division below valid.
    const int frames = std::max(1, static_cast<int>(seconds / opts.frameTime + 0.5));
    pointer(InputEvent::Kind::PointerDown, at);
    step();
    for (int i = 1; i <= frames; ++i) {
        // Positions are worked out from the start point, not added up, so rounding does not build
        // up and the last move lands on the release point.
        pointer(InputEvent::Kind::PointerMove, at + delta * (static_cast<float>(i) / frames));
        step();
    }
    pointer(InputEvent::Kind::PointerUp, at + delta);
    step();
    return true;
}

bool Harness::typeText(const std::string& path, const std::string& text) {
    if (!tap(path)) return false;
    InputEvent e;
    e.kind = InputEvent::Kind::Text;
    e.text = text;
    plat->pushInput(e);
    step();
    return true;
}

void Harness::keyDown(int key) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyDown;
    e.key = key;
    plat->pushInput(e);
    step();
}

void Harness::keyUp(int key) {
    InputEvent e;
    e.kind = InputEvent::Kind::KeyUp;
    e.key = key;
    plat->pushInput(e);
    step();
}

// Only the difference to the touches already held is sent: going from 3 to 1 lifts ids 102 and
// 101's successor alone stays out of it, while going from 1 to 3 presses 101 and 102. Ids from 100
// keep clear of the pointer id 0 used by the other gestures.
void Harness::touches(int n) {
    const Vec2 away{-1000, -1000};
    for (int i = n; i < heldTouches; ++i) pointer(InputEvent::Kind::PointerUp, away, 100 + i);
    for (int i = heldTouches; i < n; ++i) pointer(InputEvent::Kind::PointerDown, away, 100 + i);
    heldTouches = n;
    step();
}

}  // namespace engine::testing
