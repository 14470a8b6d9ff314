/*
 * Forwards POST requests made to a FakeHttp into RequestEndpoint::handle and returns its status
 * and body.
 */
#include "tools/gameserver/FakeHttpRoutes.h"

namespace Quorrel::GameServer {

void FakeHttpRoutes::Install(engine::FakeHttp& fake, const std::string& baseUrl, RequestEndpoint& endpoint) {
    for (const std::string& route : endpoint.routeNames()) {
        // `route` is copied because the handler outlives the loop's reference.
        fake.route("POST", baseUrl + "/" + route, [&endpoint, route](const engine::HttpRequest& request) {
            const RequestOutcome outcome = endpoint.handle("/" + route, request.body);
            return engine::HttpResponse::reply(outcome.status, outcome.body);
        });
    }
}

}  // namespace Quorrel::GameServer
