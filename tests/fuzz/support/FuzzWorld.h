#pragma once
// What the harnesses share: one headless engine per process, a scratch folder, and the cut of
// an input into a choice byte and the bytes the parser receives.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/testing/Harness.h"

namespace fuzzing {

/// The headless engine over the game's resources, with no scene and the log off, made at the
/// first call. Its data folder is fresh for the process; a harness that writes records there
/// removes them again, so every input meets the same folder.
engine::testing::Harness& world();

/// Empties the world's data folder, so the next input meets it as the first did.
void clearDataFolder();

/// Loads the build settings (keys among them) for harnesses that need no engine: once, or
/// again with `again` (after a harness reset them).
void loadBuildSettings(bool again = false);

/// A folder of this process's own for files a harness writes; made at the first call.
const std::filesystem::path& scratch();

/// Writes `bytes` to `file` as they are (folders made as needed); aborts when it cannot,
/// since every later input would then test nothing.
void writeBytes(const std::filesystem::path& file, std::string_view bytes);

/// An input whose first byte picks among the harness's targets.
struct Choice {
    /// The first byte, 0 for an empty input.
    uint8_t pick = 0;
    /// The bytes after it.
    std::string_view rest;

    /// The target among `count`, from the pick's low seven bits.
    size_t among(size_t count) const { return (pick & 0x7f) % count; }
    /// The pick's high bit: the rest is the file as stored, not its plain text.
    bool raw() const { return (pick & 0x80) != 0; }
};

Choice choose(const uint8_t* data, size_t size);

/// Stops the process with `what` on standard error: a broken promise of the code under test,
/// which the fuzzer then keeps as a crash.
[[noreturn]] void fail(const std::string& what);

}  // namespace fuzzing
