/*
 * Keeps two maps of JSON values, one for players' saved values and one for cloud copies, under a
 * shared byte budget. The request methods check their members first, the cloud ones then check the
 * provider's token, and both writers go through keep, which alone changes the maps and the byte
 * total.
 */
#include "tools/gameserver/CloudStore.h"

#include <climits>

#include "sdk/social/SocialToken.h"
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

// The id alone names an account; only the provider's token proves the caller signed in as it.
bool proven(const std::pair<std::string, int>& key, const nlohmann::json& request) {
    const auto token = request.find("socialToken");
    return token != request.end() && token->is_string() &&
           sdk::SocialToken::verify(key.second, key.first, token->get<std::string>());
}

}  // namespace

template <class Map, class Key>
void CloudStore::keep(Map& map, Key key, nlohmann::json value, const char* what) {
    // Size is that of the JSON text; the key's own bytes are not counted.
    const std::size_t bytes = value.dump().size();
    const auto it = map.find(key);
    const std::size_t replaced = it == map.end() ? 0 : it->second.dump().size();
    // A replacement needs no new entry, so a full map still takes new values for keys it holds.
    if (it == map.end() && map.size() >= maxEntries)
        throw StateFullError(std::string("no room for more ") + what);
    // With 90 bytes stored and a limit of 100, replacing 20 bytes by 25 gives 95 and fits, while a
    // new value of 25 gives 115 and is refused. Both tests come before any change, so a throw
    // leaves the store as it was.
    if (storedBytes - replaced + bytes > maxBytes)
        throw StateFullError(std::string("no room for more ") + what);
    storedBytes = storedBytes - replaced + bytes;
    if (it != map.end())
        it->second = std::move(value);
    else
        map.emplace(std::move(key), std::move(value));
}

nlohmann::json CloudStore::save(const nlohmann::json& request) {
    std::string player = RequestMembers::playerId(request);
    std::string key = RequestMembers::text(request, "key", kIdBytes);
    const auto value = request.find("value");
    if (value == request.end()) throw RequestError("member value is missing");
    keep(values, std::make_pair(std::move(player), std::move(key)), *value, "saved values");
    return true;
}

nlohmann::json CloudStore::syncSave(const nlohmann::json& request) {
    auto key = socialKey(request);
    for (const char* member : {"data", "displayData"})
        if (!request.contains(member)) throw RequestError(std::string("member ") + member + " is missing");
    if (!proven(key, request)) return false;
    // Built member by member so the token is not stored, and before the call to keep because key
    // is moved from there.
    nlohmann::json copy = {{"socialId", key.first},
                           {"socialType", key.second},
                           {"data", request["data"]},
                           {"displayData", request["displayData"]}};
    keep(copies, std::move(key), std::move(copy), "cloud copies");
    return true;
}

nlohmann::json CloudStore::syncLoad(const nlohmann::json& request) const {
    const auto key = socialKey(request);
    if (!proven(key, request)) return nullptr;
    const auto it = copies.find(key);
    return it == copies.end() ? nlohmann::json(nullptr) : it->second;
}

}  // namespace Quorrel::GameServer
