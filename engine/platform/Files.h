#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

/// Whole-file helpers used by the platform and by every record and download.
namespace Files {

/// The whole file, or nothing when it cannot be read.
std::optional<std::string> read(const std::filesystem::path& file);

/// Writes a temporary file in the same folder, flushes it to disk and renames it over `file`,
/// so a crash mid-save never leaves a broken file. `beforeRename` (tests only) runs between
/// the flush and the rename; if it throws, the temporary file is removed and the old file stays.
/// Returns false (and logs) on any I/O failure.
bool writeAtomic(const std::filesystem::path& file, std::string_view data,
                 const std::function<void()>& beforeRename = {});

/// Removes from `folder` the temporary files that `writeAtomic` leaves behind when a process
/// dies mid-save ("<name><extension>.tmp<pid>") and the probe files of a `canWriteIn` cut short
/// (".write-probe<pid>"), except this process's own. Other names stay.
/// Returns how many were removed.
size_t removeStaleTemporaries(const std::filesystem::path& folder, std::string_view extension);

/// Whether files can be made in `folder`, tried with a probe file that is removed again (as are
/// the folders made for it).
bool canWriteIn(const std::filesystem::path& folder);

/// `base / name` for a single name taken from outside input; refuses (nothing) an empty name,
/// ".", "..", names holding '/', '\\' or NUL, and anything that would leave `base`.
std::optional<std::filesystem::path> safeJoin(const std::filesystem::path& base, std::string_view name);

}  // namespace Files
}  // namespace engine
