#include "tools/gameserver/CloudStore.h"

#include <climits>

#include "tools/gameserver/RequestMembers.h"
#include "tools/gameserver/RouteTable.h"

namespace Quorrel::GameServer {
namespace {

constexpr std::size_t kIdBytes = 256;

std::pair<std::string, int> socialKey(const nlohmann::json& request) {
    std::string id = RequestMembers::text(request, "socialId", kIdBytes);
    if (id.empty()) throw RequestError("member socialId must not be empty");
    return {std::move(id), RequestMembers::integer(request, "socialType", INT_MIN, INT_MAX)};
}

template <class Map, class Key>
void keep(Map& map, Key key, nlohmann::json value, std::size_t maxEntries, const char* what) {
    const auto it = map.find(key);
    if (it != map.end()) {
        it->second = std::move(value);
        return;
    }
    if (map.size() >= maxEntries) throw StateFullError(std::string("no room for more ") + what);
    map.emplace(std::move(key), std::move(value));
}

}  // namespace

nlohmann::json CloudStore::save(const nlohmann::json& request) {
    std::string player = RequestMembers::playerId(request);
    std::string key = RequestMembers::text(request, "key", kIdBytes);
    const auto value = request.find("value");
    if (value == request.end()) throw RequestError("member value is missing");
    keep(values, std::make_pair(std::move(player), std::move(key)), *value, maxEntries, "saved values");
    return true;
}

nlohmann::json CloudStore::syncSave(const nlohmann::json& request) {
    auto key = socialKey(request);
    for (const char* member : {"data", "displayData"})
        if (!request.contains(member)) throw RequestError(std::string("member ") + member + " is missing");
    nlohmann::json copy = {{"socialId", key.first},
                           {"socialType", key.second},
                           {"data", request["data"]},
                           {"displayData", request["displayData"]}};
    keep(copies, std::move(key), std::move(copy), maxEntries, "cloud copies");
    return true;
}

nlohmann::json CloudStore::syncLoad(const nlohmann::json& request) const {
    const auto it = copies.find(socialKey(request));
    return it == copies.end() ? nlohmann::json(nullptr) : it->second;
}

}  // namespace Quorrel::GameServer
