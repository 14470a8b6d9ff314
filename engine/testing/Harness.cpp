#include "engine/testing/Harness.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Settings.h"

namespace engine::testing {
namespace {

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

std::filesystem::path freshFolder() {
    static std::atomic<int> counter{0};
    auto base = std::filesystem::temp_directory_path() /
                ("quorrel-test-" + std::to_string(::getpid()) + "-" + std::to_string(counter++));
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

Harness::Harness(HarnessOptions options) : opts(std::move(options)) {
    folder = freshFolder();
    Log::clearMemory();
    Settings::reset();
    Settings::mergeFile(opts.resources / "Settings" / "build.json");
    Settings::mergeStrings(opts.settings);
    UnseededRandom::seed(opts.seed);
    plat = std::make_unique<HeadlessPlatform>(folder / "data");
    eng = std::make_unique<Engine>(*plat, EngineOptions{.resources = opts.resources});
    for (auto& s : setups()) s(*this);
}

Harness::~Harness() {
    for (auto& t : teardowns()) t(*this);
    eng.reset();
    plat.reset();
    if (!opts.keepDataFolder) {
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
}

void Harness::start() {
    if (!opts.scene.empty()) eng->start(opts.scene);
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
        plat->advance(opts.frameTime);
        eng->tick(opts.frameTime);
    }
}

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

}  // namespace engine::testing
