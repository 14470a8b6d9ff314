#pragma once

#include <filesystem>
#include <string>
#include <string_view>

namespace Vastrel {

/// MD5 fingerprints of files and texts, as 32 lower-case hex digits.
class TavoUtils {
  public:
    /// "" when the file cannot be read.
    static std::string GetMD5HashFromFile(const std::filesystem::path& path);
    static std::string GetMD5Hash(std::string_view text);
};

}  // namespace Vastrel
