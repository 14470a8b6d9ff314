#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace Quorrel {

/// Why `file` could not be written now, or nothing when it could: it names a folder, or the
/// nearest existing folder above it is no folder or refuses writing. Missing folders on the way
/// are fine, as the writer makes them. Lets a program refuse before a long run, not after it.
std::optional<std::string> whyUnwritable(const std::filesystem::path& file);

}  // namespace Quorrel
