#pragma once

#include <string>

#include "engine/net/FakeHttp.h"
#include "tools/gameserver/RequestEndpoint.h"

namespace Quorrel::GameServer {

/// Serves an endpoint's routes through a FakeHttp, so logic tests reach the same rules, cipher
/// and refusals as over HTTPS without sockets or threads.
class FakeHttpRoutes {
  public:
    /// Routes POST `baseUrl` + "/" + route for every route of `endpoint`, which must outlive `fake`'s
    /// use of it.
    static void Install(engine::FakeHttp& fake, const std::string& baseUrl, RequestEndpoint& endpoint);
};

}  // namespace Quorrel::GameServer
