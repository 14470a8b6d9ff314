/*
 * Holds the state the harnesses share in function-local statics, each built at its first use and
 * kept for the process. The engine reads the scratch folder's "resources" as an overlay, so files
 * written there can be loaded as game resources. A failed setup step or write ends in fail().
 */
#include "tests/fuzz/support/FuzzWorld.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"

namespace fuzzing {

engine::testing::Harness& world() {
    // Calling scratch() in here finishes the folder first, so at exit the engine is destroyed
    // before its overlay is removed.
    static std::unique_ptr<engine::testing::Harness> harness = [] {
        engine::Log::setEnabled(false);
        engine::testing::HarnessOptions options;
        options.scene = "";
        options.overlays = {scratch() / "resources"};
        return std::make_unique<engine::testing::Harness>(options);
    }();
    return *harness;
}

void clearDataFolder() {
    const auto folder = world().platform().dataFolder();
    std::filesystem::create_directories(folder);
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        std::filesystem::remove_all(entry.path());
}

void loadBuildSettings(bool again) {
    static bool loaded = false;
    // `again` merges the file anew but resets nothing; the caller does that first.
    if (loaded && !again) return;
    engine::Log::setEnabled(false);
    const auto file = std::filesystem::path(QUORREL_RESOURCES_DIR) / "Settings" / "build.json";
    if (!engine::Settings::mergeFile(file)) fail("cannot read " + file.string());
    loaded = true;
}

namespace {

/// Removed with everything in it when the process ends.
struct ScratchFolder {
    ScratchFolder()
        : path(std::filesystem::temp_directory_path() / ("quorrel-fuzz-" + std::to_string(::getpid()))) {
        // An aborted process skips the destructor, so a reused process id may meet an old folder.
        std::filesystem::remove_all(path);
        std::filesystem::create_directories(path / "resources");
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
    std::filesystem::path path;
};

}  // namespace

const std::filesystem::path& scratch() {
    static const ScratchFolder folder;
    return folder.path;
}

void writeBytes(const std::filesystem::path& file, std::string_view bytes) {
    std::filesystem::create_directories(file.parent_path());
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    // A failed open or write also shows here, as the stream stays failed.
    if (!out.flush()) fail("cannot write " + file.string());
}

Choice choose(const uint8_t* data, size_t size) {
    if (size == 0) return {};
    // `rest` points into `data` and lives no longer; byte 0x83 gives raw() true and among(14) 3.
    return {data[0], std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1)};
}

void fail(const std::string& what) {
    std::fprintf(stderr, "fuzzing: %s\n", what.c_str());
    std::abort();
}

}  // namespace fuzzing
