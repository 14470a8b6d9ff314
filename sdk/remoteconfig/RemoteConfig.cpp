/*
 * Holds the current remote-config service and the typed reads shared by its implementations. A
 * finished fetch goes through complete(), which replaces the stored values and then tells the
 * listeners. The reads look a key up with find() and convert what they get through numberOf() and
 * wholeOf(). A missing key gives the fallback silently, while a value the scalar reads cannot
 * convert also logs a warning.
 */
#include "sdk/remoteconfig/RemoteConfig.h"

#include <cmath>
#include <limits>
#include <optional>

#include "engine/core/Culture.h"
#include "engine/core/Log.h"
#include "sdk/remoteconfig/RemoteConfigSimulation.h"

namespace sdk {
namespace {

std::shared_ptr<RemoteConfig>& slot() {
    static std::shared_ptr<RemoteConfig> service = std::make_shared<RemoteConfigSimulation>();
    return service;
}

void mismatch(std::string_view key, std::string_view wanted) {
    engine::Log::warning("RemoteConfig: \"" + std::string(key) + "\" is not " + std::string(wanted) +
                         "; reading the fallback");
}

// Booleans are not numbers here, so getInt() on a JSON true logs a mismatch and gives 0.
std::optional<double> numberOf(const nlohmann::json& v) {
    if (v.is_number()) return v.get<double>();
    if (v.is_string()) return engine::Culture::parseDouble(v.get<std::string>());
    return std::nullopt;
}

// A whole number the value stands for, fractions cut toward zero; nothing when it has none
// or it lies outside [lowest, highest].
std::optional<long long> wholeOf(const nlohmann::json& v, double lowest, double highest) {
    // Beyond every range asked for; read as long long it would wrap to a small number.
    if (v.is_number_unsigned() &&
        v.get<unsigned long long>() > static_cast<unsigned long long>(std::numeric_limits<long long>::max()))
        return std::nullopt;
    if (v.is_number_integer()) {
        const long long n = v.get<long long>();
        // For getInt() the value 3000000000 ends here with nothing, while getLong() accepts it.
        if (double(n) < lowest || double(n) > highest) return std::nullopt;
        return n;
    }
    // Whole-number strings are tried as integers first, because a double cannot hold every long
    // long exactly. One outside the range is rejected at once; a string that does not parse this
    // way goes on to the double path.
    if (v.is_string())
        if (auto n = engine::Culture::parseInt(v.get<std::string>()))
            return double(*n) < lowest || double(*n) > highest ? std::nullopt : n;
    auto d = numberOf(v);
    // Infinity and NaN have no whole part, and casting them to long long would be undefined.
    if (!d || !std::isfinite(*d)) return std::nullopt;
    const double cut = std::trunc(*d);
    // The upper test is exclusive because double(LLONG_MAX) rounds up to 2^63, one more than a
    // long long holds. Adding 1.0 to that changes nothing, so 2^63 itself is refused before the
    // cast. For int the bound is 2147483648, so 2147483647.9, cut to 2147483647, still passes.
    if (cut < lowest || cut >= highest + 1.0) return std::nullopt;
    return static_cast<long long>(cut);
}

}  // namespace

const char* toString(ConfigOrigin origin) {
    switch (origin) {
        case ConfigOrigin::Default:
            return "Default";
        case ConfigOrigin::Cached:
            return "Cached";
        case ConfigOrigin::Remote:
            return "Remote";
    }
    return "Unknown";
}

RemoteConfig& RemoteConfig::current() {
    return *slot();
}

void RemoteConfig::setCurrent(std::shared_ptr<RemoteConfig> service) {
    slot() = service ? std::move(service) : std::make_shared<RemoteConfigSimulation>();
}

void RemoteConfig::complete(const ConfigResponse& response) {
    // The old values are replaced, never merged: a key absent from the new answer is gone, and a
    // config that is not an object leaves no keys.
    values = response.config.is_object() ? response.config : nlohmann::json::object();
    orderedValues = nlohmann::ordered_json::parse(response.orderedText, nullptr, /*allow_exceptions=*/false);
    // Empty or malformed text parses to a discarded value, not an object. The order then comes
    // from `values`, whose members are sorted by name.
    if (!orderedValues.is_object()) orderedValues = nlohmann::ordered_json::parse(values.dump());
    assignment = response.assignmentId;
    // Comes last so that a listener calling the reads already sees the new values and assignment.
    fetchCompleted.invoke(response);
}

const nlohmann::json* RemoteConfig::find(std::string_view key) const {
    // The pointer returned points into `values` and is good only until the next complete().
    auto it = values.find(key);
    return it == values.end() ? nullptr : &*it;
}

bool RemoteConfig::hasKey(std::string_view key) const {
    return find(key) != nullptr;
}

long long RemoteConfig::getLong(std::string_view key) const {
    const auto* v = find(key);
    if (!v) return 0;
    constexpr double lowest = double(std::numeric_limits<long long>::min());
    constexpr double highest = double(std::numeric_limits<long long>::max());
    if (auto n = wholeOf(*v, lowest, highest)) return *n;
    mismatch(key, "a whole number");
    return 0;
}

int RemoteConfig::getInt(std::string_view key) const {
    const auto* v = find(key);
    if (!v) return 0;
    // The range check in wholeOf() is what makes the narrowing cast below lossless.
    if (auto n = wholeOf(*v, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()))
        return static_cast<int>(*n);
    mismatch(key, "a whole number in int range");
    return 0;
}

float RemoteConfig::getFloat(std::string_view key) const {
    const auto* v = find(key);
    if (!v) return 0;
    if (auto d = numberOf(*v)) return static_cast<float>(*d);
    mismatch(key, "a number");
    return 0;
}

bool RemoteConfig::getBool(std::string_view key) const {
    const auto* v = find(key);
    if (!v) return false;
    if (v->is_boolean()) return v->get<bool>();
    if (v->is_string()) {
        const std::string s = v->get<std::string>();
        if (s == "true" || s == "True") return true;
        if (s == "false" || s == "False") return false;
    }
    // Any other number counts as true unless it is zero, so 2 and "1" are true and "0" is false.
    if (auto d = numberOf(*v)) return *d != 0;
    mismatch(key, "a boolean");
    return false;
}

std::string RemoteConfig::getString(std::string_view key) const {
    const auto* v = find(key);
    if (!v) return "";
    if (v->is_string()) return v->get<std::string>();
    // dump() gives the JSON spelling: 1.5 reads as "1.5" and true as "true".
    if (v->is_number() || v->is_boolean()) return v->dump();
    mismatch(key, "a text");
    return "";
}

nlohmann::ordered_json RemoteConfig::getOrderedJson(std::string_view key) const {
    const auto it = orderedValues.find(key);
    return it == orderedValues.end() ? nlohmann::ordered_json() : *it;
}

nlohmann::json RemoteConfig::getJson(std::string_view key) const {
    const auto* v = find(key);
    // A value of any type is returned as a copy, so the caller must check that it is an object
    // before relying on members.
    return v ? *v : nlohmann::json::object();
}

}  // namespace sdk
