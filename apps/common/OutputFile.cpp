/*
 * Predicts from file status and access rights, without creating or opening anything, whether a
 * later write can succeed. An existing file is judged by itself, a missing one by the nearest
 * folder above it that exists.
 */
#include "apps/common/OutputFile.h"

#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <system_error>

namespace Quorrel {

namespace fs = std::filesystem;

std::optional<std::string> whyUnwritable(const fs::path& file) {
    if (file.empty()) return "no file name given";
    if (!file.has_filename()) return "names a folder, not a file";
    std::error_code ec;
    const fs::file_status status = fs::status(file, ec);
    // `none` means the status could not be read at all; a file that is merely missing has the type
    // `not_found` and goes on to the folder check.
    if (status.type() == fs::file_type::none) return "cannot be reached: " + ec.message();
    if (fs::is_directory(status)) return "is a folder, not a file";
    if (fs::exists(status)) {
        if (::access(file.c_str(), W_OK) != 0)
            return std::string("cannot be written: ") + std::strerror(errno);
        return std::nullopt;
    }
    // For "a/b/c.png" this tries "a/b", then "a", then the empty path, which stands for the
    // working folder.
    for (fs::path folder = file.parent_path();; folder = folder.parent_path()) {
        const fs::path shown = folder.empty() ? fs::path(".") : folder;
        const fs::file_status above = fs::status(shown, ec);
        if (fs::is_directory(above)) {
            // Making a new entry in a folder needs the right to search it as well as to write it.
            if (::access(shown.c_str(), W_OK | X_OK) != 0)
                return "the folder " + shown.string() + " cannot be written: " + std::strerror(errno);
            return std::nullopt;
        }
        if (fs::exists(above)) return shown.string() + " is not a folder";
        // The root's parent is the root itself, so without this stop the climb would not end.
        if (above.type() != fs::file_type::not_found || folder.empty() || folder == folder.root_path())
            return "the folder " + shown.string() + " cannot be reached: " + ec.message();
    }
}

}  // namespace Quorrel
