/*
 * Answers typed configuration reads from the service or from the caller's default. Each read
 * passes through one gate, which yields the service only when a fetch has delivered values and the
 * service holds the key. The gate is checked anew on every call, so a read can change from the
 * default to the delivered value while the game runs.
 */
#include "foundation/config/RemoteConfigParam.h"

#include "engine/core/Log.h"
#include "foundation/config/RemoteConfigClient.h"
#include "sdk/remoteconfig/RemoteConfig.h"

namespace Quorrel {
namespace {

// The service, when its values count and it holds the key.
const sdk::RemoteConfig* serving(std::string_view key) {
    if (!RemoteConfigClient::IsFetchValueOK) return nullptr;
    // Looked up for each read and not stored, because the current service can be replaced.
    const auto& service = sdk::RemoteConfig::current();
    return service.hasKey(key) ? &service : nullptr;
}

}  // namespace

int RemoteConfigParam::GetInt(std::string_view key, int defaultValue) {
    const auto* s = serving(key);
    return s ? s->getInt(key) : defaultValue;
}

int RemoteConfigParam::GetInt(std::string_view key, int defaultValue, int min, int max) {
    // For EnergyMax the range is 1 to 2147483647 / 25 = 85899345, so a delivered 0 is logged and
    // read as 8.
    const int value = GetInt(key, defaultValue);
    if (value >= min && value <= max) return value;
    engine::Log::warning("RemoteConfigParam GetInt " + std::string(key) + " = " + std::to_string(value) +
                         " is outside " + std::to_string(min) + " to " + std::to_string(max) +
                         ", reading the default " + std::to_string(defaultValue));
    // The default is returned without a range check of its own, so each call site must pass one
    // that lies within its limits.
    return defaultValue;
}

int64_t RemoteConfigParam::GetLong(std::string_view key, int64_t defaultValue) {
    const auto* s = serving(key);
    return s ? s->getLong(key) : defaultValue;
}

bool RemoteConfigParam::GetBool(std::string_view key, bool defaultValue) {
    const auto* s = serving(key);
    return s ? s->getBool(key) : defaultValue;
}

float RemoteConfigParam::GetFloat(std::string_view key, float defaultValue) {
    const auto* s = serving(key);
    return s ? s->getFloat(key) : defaultValue;
}

std::string RemoteConfigParam::GetString(std::string_view key, std::string defaultValue) {
    const auto* s = serving(key);
    return s ? s->getString(key) : defaultValue;
}

// An empty optional tells the caller that nothing was delivered, which is how LevelCountMap and
// Get choose their defaults before any conversion is tried.
std::optional<nlohmann::json> RemoteConfigParam::Delivered(std::string_view key) {
    const auto* s = serving(key);
    if (!s) return std::nullopt;
    return s->getJson(key);
}

// Called from the catch block of Get, so a value of the wrong shape leaves a log entry and does
// not throw into the caller.
void RemoteConfigParam::LogMismatch(std::string_view key, std::string_view problem) {
    engine::Log::error("RemoteConfigParam Get " + std::string(key) +
                       " does not fit its type, reading the default: " + std::string(problem));
}

}  // namespace Quorrel
