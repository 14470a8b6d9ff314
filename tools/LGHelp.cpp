/*
 * Locates the result files and appends to or reads them as raw bytes. Append and load both go
 * through FilePath, so they agree on the folder, which is worked out anew on each call.
 */
#include "tools/LGHelp.h"

#include <fstream>
#include <mutex>
#include <sstream>
#include <stdexcept>

#include "engine/core/Settings.h"

namespace Quorrel {

namespace {

std::mutex dataPathLock;
std::filesystem::path dataPath;

}  // namespace

void LGHelp::SetDataPath(const std::filesystem::path& path) {
    std::lock_guard lock(dataPathLock);
    dataPath = path;
}

std::filesystem::path LGHelp::DataPath() {
    // Returns a copy made under the lock, so callers never hold a reference to a path that
    // SetDataPath may be changing.
    std::lock_guard lock(dataPathLock);
    return dataPath.empty() ? std::filesystem::current_path() : dataPath;
}

std::filesystem::path LGHelp::Folder() {
    const std::string setting = engine::Settings::getString("tools.dataFolder");
    if (!setting.empty()) return setting;
    return DataPath() / "Scripts" / "AI" / "LG_Data";
}

std::filesystem::path LGHelp::FilePath(const std::string& name) {
    return Folder() / name;
}

void LGHelp::AppendToFile(const std::string& outputStr, const std::string& name) {
    const auto path = FilePath(name);
    std::filesystem::create_directories(path.parent_path());
    std::ofstream out(path, std::ios::binary | std::ios::app);
    out << outputStr;
    // Without the flush, a failed write could surface only when the stream closes, after the
    // check.
    out.flush();
    if (!out) throw std::runtime_error("cannot append to " + path.string());
}

std::string LGHelp::LoadFile(const std::string& name) {
    const auto path = FilePath(name);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("cannot read " + path.string());
    std::ostringstream text;
    // An empty file leaves `text` empty and is returned as "", not as a failure.
    text << in.rdbuf();
    return text.str();
}

}  // namespace Quorrel
