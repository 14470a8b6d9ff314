#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

namespace Quorrel::GameServer {

/// A request whose members do not fit its route; answered with status 400.
struct RequestError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// A request that would need more state than the server keeps; answered with status 503.
struct StateFullError : std::runtime_error {
    using std::runtime_error::runtime_error;
};

/// The routes one listener serves: a plain object from (route, request, now) to the reply's
/// "result". The listener calls it under its lock, one request at a time.
class RouteTable {
  public:
    virtual ~RouteTable() = default;
    virtual bool hasRoute(const std::string& route) const = 0;
    /// The "result" of the reply to `request` (a JSON object) at `nowMs` (milliseconds since 1970
    /// UTC). Throws RequestError or StateFullError.
    virtual nlohmann::json answer(const std::string& route, const nlohmann::json& request,
                                  std::int64_t nowMs) = 0;
};

}  // namespace Quorrel::GameServer
