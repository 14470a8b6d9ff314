/*
 * Builds up the engine's settings by merging JSON files one over another, then has the keys
 * checked on the merged result. A failure ends in a message on standard error and an exit code for
 * the caller to return.
 */
#include "apps/common/BuildSettings.h"

#include <filesystem>

#include "engine/core/Settings.h"
#include "foundation/data/SecurityUtil.h"

namespace Quorrel {

std::optional<int> loadBuildSettings(const CommandLine& line, const std::string& overlayFile) {
    // An empty name means no `--settings` was given, so it becomes an empty list rather than a
    // file that fails to open.
    return loadBuildSettings(
        line, overlayFile.empty() ? std::vector<std::string>{} : std::vector<std::string>{overlayFile});
}

std::optional<int> loadBuildSettings(const CommandLine& line, const std::vector<std::string>& overlayFiles) {
    const std::filesystem::path build =
        std::filesystem::path(QUORREL_RESOURCES_DIR) / "Settings" / "build.json";
    // Ends with code 1 and no usage text, as the user typed nothing wrong; a bad overlay below was
    // named on the line, so it gets code 2 and the usage.
    if (!engine::Settings::mergeFile(build))
        return line.fail("the build settings " + build.string() + " are not a readable JSON object");
    for (const std::string& overlayFile : overlayFiles)
        if (!engine::Settings::mergeFile(overlayFile))
            return line.refuse(CommandLine::Error("--settings " + overlayFile +
                                                  ": expected a readable JSON object of settings"));
    // Checked after the last merge, so keys that an overlay replaces are judged by their final
    // values.
    if (const std::string problem = Vastrel::Data::SecurityUtil::BuildKeysProblem(); !problem.empty())
        return line.fail("unusable build settings: " + problem);
    return std::nullopt;
}

}  // namespace Quorrel
