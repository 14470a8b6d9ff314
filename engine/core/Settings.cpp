/*
 * Keeps all settings in one JSON object behind a mutex. Files and overrides are merged into it in
 * call order, so the latest value for a key wins. Every lookup goes through get, which returns a
 * copy made under the lock; the typed getters then convert that copy without holding it. The mutex
 * is not recursive, so code that holds it must not call another public method here.
 */
#include "engine/core/Settings.h"

#include <cmath>
#include <exception>
#include <filesystem>
#include <fstream>
#include <limits>
#include <mutex>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"

namespace engine {
namespace {

std::mutex& mutex() {
    static std::mutex m;
    return m;
}

nlohmann::json& values() {
    static nlohmann::json v = nlohmann::json::object();
    return v;
}

// A file that sets one key of a group keeps the group's other keys.
void mergeInto(nlohmann::json& into, const nlohmann::json& object) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        // Indexing creates a null slot for a new key, which then takes the value whole. Merging
        // {"a": {"y": 2}} into {"a": {"x": 1}} recurses and gives {"a": {"x": 1, "y": 2}}, whereas
        // {"a": 5} would replace the entire group.
        nlohmann::json& slot = into[it.key()];
        if (it.value().is_object() && slot.is_object())
            mergeInto(slot, it.value());
        else
            slot = it.value();
    }
}

}  // namespace

void Settings::reset() {
    std::lock_guard lock(mutex());
    values() = nlohmann::json::object();
}

bool Settings::mergeFile(const std::filesystem::path& file) {
    // A folder opens as a stream but fails its first read with an exception, not a parse error.
    std::error_code ec;
    if (std::filesystem::is_directory(file, ec)) {
        Log::error("Settings: " + file.string() + " is a folder, not a file");
        return false;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        Log::error("Settings: cannot read " + file.string());
        return false;
    }
    nlohmann::json parsed;
    try {
        // With exceptions turned off, malformed text comes back as a discarded value, which is
        // tested below; the catch covers failures while reading the stream.
        parsed = nlohmann::json::parse(in, nullptr, false);
    } catch (const std::exception& e) {
        Log::error("Settings: cannot read " + file.string() + ": " + e.what());
        return false;
    }
    if (parsed.is_discarded() || !parsed.is_object()) {
        Log::error("Settings: " + file.string() + " is not a JSON object");
        return false;
    }
    // Reached only after the whole file has parsed, so a bad file leaves the current values
    // untouched. No lock is held up to here because merge takes it.
    merge(parsed);
    return true;
}

void Settings::merge(const nlohmann::json& object) {
    if (!object.is_object()) return;
    std::lock_guard lock(mutex());
    mergeInto(values(), object);
}

void Settings::mergeStrings(const std::map<std::string, std::string>& overrides) {
    std::lock_guard lock(mutex());
    // A dotted key is stored as it stands, not split into nested objects. get tries the literal
    // key first, so such an override hides a nested value of the same path.
    for (const auto& [k, v] : overrides) values()[k] = v;
}

void Settings::set(const std::string& key, nlohmann::json value) {
    std::lock_guard lock(mutex());
    values()[key] = std::move(value);
}

void Settings::remove(const std::string& key) {
    std::lock_guard lock(mutex());
    // Erases a literal top-level key only; a dotted path into a nested object is not followed.
    values().erase(key);
}

bool Settings::has(std::string_view key) {
    // A key whose stored value is JSON null counts as absent.
    return !get(key).is_null();
}

nlohmann::json Settings::get(std::string_view key) {
    std::lock_guard lock(mutex());
    auto it = values().find(key);
    if (it != values().end()) return *it;
    // "keys.storage" also reads {"keys": {"storage": …}}.
    const nlohmann::json* at = &values();
    // Each pass goes one level down: "keys.storage" looks up "keys", then "storage" inside it. A
    // missing part, or a value that is not an object, ends the walk with null.
    while (!key.empty()) {
        const size_t dot = key.find('.');
        const std::string part(key.substr(0, dot));
        if (!at->is_object() || !at->contains(part)) return nlohmann::json();
        at = &(*at)[part];
        key = dot == std::string_view::npos ? std::string_view{} : key.substr(dot + 1);
    }
    return *at;
}

std::string Settings::getString(std::string_view key, std::string_view fallback) {
    nlohmann::json v = get(key);
    if (v.is_string()) return v.get<std::string>();
    if (v.is_null()) return std::string(fallback);
    // Other types become their JSON text: 5 gives "5" and true gives "true".
    return v.dump();
}

long long Settings::getInt(std::string_view key, long long fallback) {
    nlohmann::json v = get(key);
    // A number beyond long long (1e300, 2^64 - 1) reads as missing, never as another number.
    if (v.is_number_unsigned())
        return v.get<unsigned long long>() >
                       static_cast<unsigned long long>(std::numeric_limits<long long>::max())
                   ? fallback
                   : v.get<long long>();
    if (v.is_number_integer()) return v.get<long long>();
    if (v.is_number_float()) {
        const double d = v.get<double>();
        // 2^63 is exactly representable; every double below it converts.
        constexpr double limit = 9223372036854775808.0;
        // The range check comes before the cast because converting an out-of-range double is
        // undefined behaviour. The fraction is dropped toward zero, so 2.9 gives 2 and -2.9 gives
        // -2.
        return std::isfinite(d) && d >= -limit && d < limit ? static_cast<long long>(d) : fallback;
    }
    if (v.is_boolean()) return v.get<bool>() ? 1 : 0;
    // Overrides from mergeStrings arrive as text and are converted here; text that does not parse
    // gives the fallback.
    if (v.is_string()) return Culture::parseInt(v.get<std::string>()).value_or(fallback);
    return fallback;
}

double Settings::getDouble(std::string_view key, double fallback) {
    nlohmann::json v = get(key);
    // Booleans are not numbers in this library, so true yields the fallback here, although getInt
    // turns it into 1.
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) return Culture::parseDouble(v.get<std::string>()).value_or(fallback);
    return fallback;
}

bool Settings::getBool(std::string_view key, bool fallback) {
    nlohmann::json v = get(key);
    if (v.is_boolean()) return v.get<bool>();
    if (v.is_number()) return v.get<double>() != 0;
    if (v.is_string()) {
        const std::string s = v.get<std::string>();
        // Only these exact spellings are recognised; other text, such as "yes" or "TRUE", gives
        // the fallback.
        if (s == "true" || s == "1" || s == "True") return true;
        if (s == "false" || s == "0" || s == "False") return false;
    }
    return fallback;
}

}  // namespace engine
