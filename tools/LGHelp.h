#pragma once

#include <filesystem>
#include <string>

namespace Quorrel {

/// The generators' result files: one folder of UTF-8 text files that are only appended to.
class LGHelp {
  public:
    /// The application's data folder the tools folder lies under; the working folder until set.
    static void SetDataPath(const std::filesystem::path& path);
    static std::filesystem::path DataPath();
    /// The setting "tools.dataFolder" when given, else the data folder + "/Scripts/AI/LG_Data".
    static std::filesystem::path Folder();
    static std::filesystem::path FilePath(const std::string& name);

    /// Appends to the file, making the folder and the file on first use; throws on failure.
    static void AppendToFile(const std::string& outputStr, const std::string& name);
    /// The whole file; throws when it cannot be read.
    static std::string LoadFile(const std::string& name);
};

}  // namespace Quorrel
