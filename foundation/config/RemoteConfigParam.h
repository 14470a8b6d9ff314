#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Quorrel {

/// Typed reads of remote-configuration keys; the default is written at each call site and
/// answers until a fetch has delivered the key.
class RemoteConfigParam {
  public:
    static int GetInt(std::string_view key, int defaultValue);
    static int64_t GetLong(std::string_view key, int64_t defaultValue);
    static bool GetBool(std::string_view key, bool defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static std::string GetString(std::string_view key, std::string defaultValue);
};

}  // namespace Quorrel
