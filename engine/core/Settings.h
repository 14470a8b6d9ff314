#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace engine {

/// Build settings: keys, ids and addresses the game needs, from resources/Settings/build.json,
/// merged with a --settings file and with test overrides (later layers win).
/// Values are never logged: errors name the file or the key, never what it holds.
class Settings {
  public:
    /// Forgets every value.
    static void reset();
    /// Merges a JSON object file over the current values. A missing or malformed file is
    /// a logged error naming the file; nothing is merged then.
    static bool mergeFile(const std::filesystem::path& file);
    /// Member by member: an object merges into the object already there; any other value
    /// replaces only itself.
    static void merge(const nlohmann::json& object);
    /// Overrides given as text (the Harness's form): the value is kept as a string and the
    /// typed getters convert it.
    static void mergeStrings(const std::map<std::string, std::string>& overrides);

    static void set(const std::string& key, nlohmann::json value);
    static void remove(const std::string& key);
    static bool has(std::string_view key);

    /// A value by key; a dotted key ("keys.storage") also reaches into nested objects.
    static nlohmann::json get(std::string_view key);
    static std::string getString(std::string_view key, std::string_view fallback = "");
    static long long getInt(std::string_view key, long long fallback = 0);
    static double getDouble(std::string_view key, double fallback = 0);
    static bool getBool(std::string_view key, bool fallback = false);
};

}  // namespace engine
