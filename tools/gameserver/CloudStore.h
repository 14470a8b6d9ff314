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
    /// Beyond `maxEntries` per kind or `maxBytes` of JSON text in all, new values are refused.
    CloudStore(std::size_t maxEntries, std::size_t maxBytes) : maxEntries(maxEntries), maxBytes(maxBytes) {}

    /// "Save" {"playerId", "key", "value"}: true.
    nlohmann::json save(const nlohmann::json& request);
    /// "Sync/save" {"socialId", "socialType", "data", "displayData", "socialToken"}: true; false,
    /// storing nothing, when the token is missing or not the provider's for that account.
    nlohmann::json syncSave(const nlohmann::json& request);
    /// "Sync/load" {"socialId", "socialType", "socialToken"}: the last copy as it was posted
    /// (without the token), or null; null too for a missing or wrong token.
    nlohmann::json syncLoad(const nlohmann::json& request) const;

  private:
    template <class Map, class Key>
    void keep(Map& map, Key key, nlohmann::json value, const char* what);

    std::size_t maxEntries;
    std::size_t maxBytes;
    std::size_t storedBytes = 0;
    std::map<std::pair<std::string, std::string>, nlohmann::json> values;
    std::map<std::pair<std::string, int>, nlohmann::json> copies;
};

}  // namespace Quorrel::GameServer
