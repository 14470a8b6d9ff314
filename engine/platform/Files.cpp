/*
 * Reads and replaces whole files, clears leftovers and vets names. `writeAtomic` goes through a
 * temporary file, fsync and rename, then hands the folder to `FolderSync`, which makes the rename
 * durable. Temporary and probe names end in the process id, and `removeStaleTemporaries` relies on
 * that form, so the naming must change in all three functions together. I/O failures come back as
 * false or nothing, while an exception from `beforeRename` passes through.
 */
#include "engine/platform/Files.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/platform/FolderSync.h"

namespace engine::Files {

std::optional<std::string> read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream out;
    // For an empty file this sets failbit on `out`, not on `in`, so the result is an empty string
    // rather than nullopt.
    out << in.rdbuf();
    if (in.bad()) return std::nullopt;
    return std::move(out).str();
}

namespace {

bool writeAll(int fd, std::string_view data) {
    while (!data.empty()) {
        // write may take fewer bytes than offered; the loop goes on with the rest.
        ssize_t n = ::write(fd, data.data(), data.size());
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        data.remove_prefix(static_cast<size_t>(n));
    }
    return true;
}

}  // namespace

bool writeAtomic(const std::filesystem::path& file, std::string_view data,
                 const std::function<void()>& beforeRename) {
    std::error_code ec;
    // An error here is not checked, since the open below then fails and logs.
    if (file.has_parent_path()) std::filesystem::create_directories(file.parent_path(), ec);
    std::filesystem::path temp = file;
    temp += ".tmp" + std::to_string(::getpid());
    int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0) {
        Log::error("Files: cannot create " + temp.string() + ": " + std::strerror(errno));
        return false;
    }
    bool ok = writeAll(fd, data) && ::fsync(fd) == 0;
    // close stands first so that it runs even after a failed write, and its own error counts too.
    ok = (::close(fd) == 0) && ok;
    if (!ok) {
        Log::error("Files: cannot write " + temp.string());
        std::filesystem::remove(temp, ec);
        return false;
    }
    try {
        if (beforeRename) beforeRename();
    } catch (...) {
        std::filesystem::remove(temp, ec);
        throw;
    }
    std::filesystem::rename(temp, file, ec);
    if (ec) {
        Log::error("Files: cannot replace " + file.string() + ": " + ec.message());
        std::filesystem::remove(temp, ec);
        return false;
    }
    // The rename is only durable once the folder's entry is on disk; until then a power cut
    // brings back the previous file.
    FolderSync::request(file.parent_path());
    return true;
}

namespace {

const char* const kProbeName = ".write-probe";

}  // namespace

size_t removeStaleTemporaries(const std::filesystem::path& folder, std::string_view extension) {
    const std::string marker = std::string(extension) + ".tmp";
    const std::string own = std::to_string(::getpid());
    // "<name><extension>.tmp<pid>" of a save, or canWriteIn's "<kProbeName><pid>".
    const auto deadPid = [&](const std::string& name) -> bool {
        // For "save.json.tmp123" and extension ".json" the marker starts at 4 and is 9 long, so
        // the pid is read from 13. A name with nothing before the marker is not taken for a save.
        size_t at = name.rfind(marker);
        size_t digits = at + marker.size();
        if (name.starts_with(kProbeName)) {
            at = 0;
            digits = std::string_view(kProbeName).size();
        } else if (at == std::string::npos || at == 0) {
            return false;
        }
        const std::string pid = name.substr(digits);
        return !pid.empty() && pid.find_first_not_of("0123456789") == std::string::npos && pid != own;
    };
    size_t removed = 0;
    std::error_code ec;
    for (std::filesystem::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        if (!deadPid(it->path().filename().string())) continue;
        // Kept apart from `ec`, so one file that cannot be removed does not end the walk.
        std::error_code removeError;
        if (it->is_regular_file(removeError) && std::filesystem::remove(it->path(), removeError)) ++removed;
    }
    return removed;
}

bool canWriteIn(const std::filesystem::path& folder) {
    // The probe leaves no trace: folders it had to make are removed again.
    std::error_code ec;
    std::filesystem::path firstMade;
    // Climbs to the outermost folder not found: with only /a present, /a/b/c leads to /a/b, and
    // removing that at the end takes c along. The root is its own parent, hence the break.
    for (auto p = folder; !p.empty() && !std::filesystem::exists(p, ec); p = p.parent_path()) {
        firstMade = p;
        if (p == p.parent_path()) break;
    }
    std::filesystem::create_directories(folder, ec);
    std::filesystem::path probe = folder;
    probe /= kProbeName + std::to_string(::getpid());
    const int fd = ::open(probe.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        ::close(fd);
        std::filesystem::remove(probe, ec);
    }
    if (!firstMade.empty()) std::filesystem::remove_all(firstMade, ec);
    return fd >= 0;
}

std::optional<std::filesystem::path> safeJoin(const std::filesystem::path& base, std::string_view name) {
    if (name.empty() || name == "." || name == "..") return std::nullopt;
    // Without separators the name stays a single component; a leading slash would make it
    // absolute, and joining would then drop `base`.
    for (char c : name) {
        if (c == '/' || c == '\\' || c == '\0') return std::nullopt;
    }
    // Also refuses longer runs of dots such as "...", while "a..b" passes.
    if (name.find("..") != std::string_view::npos && name.find_first_not_of('.') == std::string_view::npos)
        return std::nullopt;
    return base / std::filesystem::path(std::string(name));
}

}  // namespace engine::Files
