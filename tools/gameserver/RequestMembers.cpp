/*
 * Fetches single members from a request and throws RequestError when one is missing, of the wrong
 * type or out of bounds. `playerId` builds on `text`; RequestEndpoint turns the error into a 400
 * reply.
 */
#include "tools/gameserver/RequestMembers.h"

#include "tools/gameserver/RouteTable.h"

namespace Quorrel::GameServer {

std::string RequestMembers::playerId(const nlohmann::json& request) {
    std::string id = text(request, "playerId", 128);
    if (id.empty()) throw RequestError("member playerId must not be empty");
    return id;
}

std::string RequestMembers::text(const nlohmann::json& request, const char* name, std::size_t maxBytes) {
    const auto it = request.find(name);
    if (it == request.end() || !it->is_string())
        throw RequestError(std::string("member ") + name + " must be a string");
    // Read by reference, so an overlong value is refused before it is copied. The limit counts
    // UTF-8 bytes, not characters.
    const auto& value = it->get_ref<const std::string&>();
    if (value.size() > maxBytes)
        throw RequestError(std::string("member ") + name + " is longer than " + std::to_string(maxBytes) +
                           " bytes");
    return value;
}

// Takes only numbers written as integers: 5 passes, 5.0 is refused. `max` must not be negative,
// since it is compared as unsigned below.
int RequestMembers::integer(const nlohmann::json& request, const char* name, int min, int max) {
    const auto it = request.find(name);
    if (it == request.end() || !it->is_number_integer())
        throw RequestError(std::string("member ") + name + " must be a whole number");
    // Large non-negative numbers arrive unsigned; they must not wrap into range.
    const bool tooLarge =
        it->is_number_unsigned() && it->get<std::uint64_t>() > static_cast<std::uint64_t>(max);
    // 18446744073709551615 would turn into -1 if simply cast; max + 1 makes it fail the range
    // check instead. The LL keeps that sum from overflowing when max is INT_MAX.
    const std::int64_t value = tooLarge ? max + 1LL : it->get<std::int64_t>();
    if (value < min || value > max)
        throw RequestError(std::string("member ") + name + " must lie in " + std::to_string(min) + ".." +
                           std::to_string(max));
    return static_cast<int>(value);
}

}  // namespace Quorrel::GameServer
