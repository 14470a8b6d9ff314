#pragma once

#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "engine/core/Event.h"

namespace sdk {

/// Where the values of a finished fetch came from.
enum class ConfigOrigin { Default = 0, Cached = 1, Remote = 2 };

/// What a finished fetch delivers.
struct ConfigResponse {
    ConfigOrigin origin = ConfigOrigin::Default;
    /// The values that count from now on; empty for a Default answer.
    nlohmann::json config = nlohmann::json::object();
    std::string assignmentId;
    /// The same values as JSON text in the order the service holds them; empty when unknown.
    std::string orderedText;
};

const char* toString(ConfigOrigin origin);

/// The remote-configuration service as the game calls it: a fetch carrying a custom user id
/// and two attribute sets, a completion on the main thread with the origin of the answer,
/// and typed reads by key over the values of the last completed fetch.
class RemoteConfig {
  public:
    virtual ~RemoteConfig() = default;

    /// The id the service files this player under; sent with every later fetch.
    virtual void setCustomUserId(std::string id) = 0;
    /// Starts a fetch. The answer always arrives on a later frame through `fetchCompleted`,
    /// never inside this call, and only while an engine runs.
    virtual void fetchConfigs(nlohmann::json userAttributes, nlohmann::json appAttributes) = 0;

    /// Called on the main thread for every finished fetch, after its values took effect.
    engine::Event<const ConfigResponse&> fetchCompleted;

    bool hasKey(std::string_view key) const;
    // Reads of the key as a type. Numbers and numeric strings convert; a missing key or a
    // value of any other type gives the service's fallback (0, false, ""), a mismatch logged.
    int getInt(std::string_view key) const;
    long long getLong(std::string_view key) const;
    float getFloat(std::string_view key) const;
    bool getBool(std::string_view key) const;
    /// A string as it is, a number or a boolean as its JSON text.
    std::string getString(std::string_view key) const;
    /// The key's JSON value, or an empty object for a missing key.
    nlohmann::json getJson(std::string_view key) const;
    /// The key's value with its objects' members in the order delivered (name order when the
    /// answer did not keep one); null for a missing key.
    nlohmann::ordered_json getOrderedJson(std::string_view key) const;

    /// Every value of the last completed fetch, and the assignment it belongs to.
    const nlohmann::json& config() const { return values; }
    const std::string& assignmentId() const { return assignment; }

    static RemoteConfig& current();
    /// Replaces the service; null puts a fresh local simulation in its place.
    static void setCurrent(std::shared_ptr<RemoteConfig> service);

  protected:
    /// Makes a finished fetch's values current, then tells the listeners.
    void complete(const ConfigResponse& response);

  private:
    const nlohmann::json* find(std::string_view key) const;

    nlohmann::json values = nlohmann::json::object();
    nlohmann::ordered_json orderedValues = nlohmann::ordered_json::object();
    std::string assignment;
};

}  // namespace sdk
