#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace Quorrel::GameServer {

/// Reads the members of a route's request, refusing with RequestError, by member name, what
/// is missing or of the wrong kind.
class RequestMembers {
  public:
    /// "playerId": a non-empty string of at most 128 bytes.
    static std::string playerId(const nlohmann::json& request);
    /// A string member of at most `maxBytes` bytes (empty allowed).
    static std::string text(const nlohmann::json& request, const char* name, std::size_t maxBytes);
    /// A whole-number member in [min, max].
    static int integer(const nlohmann::json& request, const char* name, int min, int max);
};

}  // namespace Quorrel::GameServer
