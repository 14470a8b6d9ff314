#pragma once

#include <cstddef>
#include <map>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

namespace Quorrel::GameServer {

/// What players keep on the server: the values of "Save" per (playerId, key) and the cloud
/// copies of "Sync/save" per (socialId, socialType), each the last one posted.
class CloudStore {
  public:
    explicit CloudStore(std::size_t maxEntries) : maxEntries(maxEntries) {}

    /// "Save" {"playerId", "key", "value"}: true.
    nlohmann::json save(const nlohmann::json& request);
    /// "Sync/save" {"socialId", "socialType", "data", "displayData"}: true.
    nlohmann::json syncSave(const nlohmann::json& request);
    /// "Sync/load" {"socialId", "socialType"}: the last copy as it was posted, or null.
    nlohmann::json syncLoad(const nlohmann::json& request) const;

  private:
    std::size_t maxEntries;
    std::map<std::pair<std::string, std::string>, nlohmann::json> values;
    std::map<std::pair<std::string, int>, nlohmann::json> copies;
};

}  // namespace Quorrel::GameServer
