#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>

#include "tools/gameserver/Envelope.h"
#include "tools/gameserver/RouteTable.h"

namespace Quorrel::GameServer {

/// What became of one request: the status and body to send, and for the log the route and the
/// plain texts (empty where there were none).
struct RequestOutcome {
    int status = 200;
    std::string body;
    std::string route;
    std::string plainRequest;
    std::string plainReply;
};

/// The one entry point from a POSTed path and body to the reply, shared by the HTTPS handler
/// and the fuzzing harness: size limit (413), route (404), envelope (400), then the route table
/// under one lock, so handler threads never meet in the rules.
class RequestEndpoint {
  public:
    /// Milliseconds since 1970 UTC.
    using Clock = std::function<std::int64_t()>;

    RequestEndpoint(RouteTable& table, Envelope envelope, Clock clock, std::size_t maxBodyBytes);

    /// `path` is "/" followed by the route. Safe from any thread; never throws for bad input.
    RequestOutcome handle(std::string_view path, std::string_view body);

    const Envelope& envelope() const { return wire; }
    std::size_t maxBodyBytes() const { return maxBody; }
    std::int64_t now() const { return clock(); }

  private:
    RouteTable& table;
    Envelope wire;
    Clock clock;
    std::size_t maxBody;
    std::mutex lock;
};

}  // namespace Quorrel::GameServer
