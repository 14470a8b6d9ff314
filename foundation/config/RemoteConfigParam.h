#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace Quorrel {

/// Typed reads of remote-configuration keys; the default is written at each call site and
/// answers until a fetch has delivered cached or remote values holding the key.
class RemoteConfigParam {
  public:
    // A delivered value converts when it is a number or a numeric text; any other type reads
    // as the service's own fallback (0, false, ""), logged.
    static int GetInt(std::string_view key, int defaultValue);
    /// As GetInt, for a value that means something only within [min, max]: anything outside,
    /// the service's fallback included, is warned about and gives the default.
    static int GetInt(std::string_view key, int defaultValue, int min, int max);
    static int64_t GetLong(std::string_view key, int64_t defaultValue);
    static bool GetBool(std::string_view key, bool defaultValue);
    static float GetFloat(std::string_view key, float defaultValue);
    static std::string GetString(std::string_view key, std::string defaultValue);

    /// The key's JSON value read as T (lists, maps and the like). A value that does not fit T
    /// is logged and gives the default, so a call site in an initialiser never throws.
    template <class T>
    static T Get(std::string_view key, T defaultValue) {
        const auto value = Delivered(key);
        if (!value) return defaultValue;
        try {
            return value->template get<T>();
        } catch (const nlohmann::json::exception& e) {
            LogMismatch(key, e.what());
            return defaultValue;
        }
    }

    /// The delivered JSON value of the key; nothing while reads give their defaults.
    static std::optional<nlohmann::json> Delivered(std::string_view key);

  private:
    static void LogMismatch(std::string_view key, std::string_view problem);
};

}  // namespace Quorrel
