#pragma once

#include <optional>
#include <string>
#include <vector>

#include "apps/common/CommandLine.h"

namespace Quorrel {

/// Reads the build's settings, then the file of `--settings` (when named) over them, and
/// refuses unusable keys: without them every record would fail to load and every request
/// fail to encrypt. Empty when the program may go on; else the exit code to return.
std::optional<int> loadBuildSettings(const CommandLine& line, const std::string& overlayFile);
/// The same with several `--settings` files, read in their order: a later file wins.
std::optional<int> loadBuildSettings(const CommandLine& line, const std::vector<std::string>& overlayFiles);

}  // namespace Quorrel
