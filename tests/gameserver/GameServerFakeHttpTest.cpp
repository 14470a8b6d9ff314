/*
 * Runs the server's rules behind an in-memory FakeHttp. A request passes from the coroutine
 * through the installed routes to the endpoint, which unseals it, asks GameRules and seals the
 * reply.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "engine/net/FakeHttp.h"
#include "engine/testing/Harness.h"
#include "tools/gameserver/Envelope.h"
#include "tools/gameserver/FakeHttpRoutes.h"
#include "tools/gameserver/GameRules.h"
#include "tools/gameserver/RequestEndpoint.h"

using namespace Quorrel::GameServer;

namespace {

constexpr std::int64_t kEpoch = 1'798'000'000'000;

// The reply is written through out after the await, so the caller's optional must outlive the
// task.
engine::Task<void> ask(engine::HttpTransport* http, std::string url, std::string body,
                       std::optional<engine::HttpResponse>* out) {
    engine::HttpHeaders headers;
    headers["Content-Type"] = "application/json;charset=utf-8";
    *out = co_await http->post(std::move(url), std::move(body), std::move(headers), 8);
}

}  // namespace

// The rules stand behind a FakeHttp as well, with the same cipher and refusals as over HTTPS.
TEST(GameServerFakeHttp, ServesTheRulesWithoutSockets) {
    engine::testing::Harness h({.scene = ""});
    GameRules rules(ServerSettings{}, 1, kEpoch);
    // The clock stands still at 21 minutes past the epoch, which is why the activity below reports
    // times 2.
    RequestEndpoint endpoint(
        rules, Envelope::FromSettings(), [] { return kEpoch + 21 * 60000; }, 1 << 20);
    engine::FakeHttp http;
    FakeHttpRoutes::Install(http, "https://127.0.0.1:7945", endpoint);

    std::optional<engine::HttpResponse> reply;
    auto task = ask(&http, "https://127.0.0.1:7945/DozodaZudoActivity/getCurActivityInfo",
                    endpoint.envelope().wrap("{}"), &reply);
    h.step();
    ASSERT_TRUE(reply && reply->ok());
    EXPECT_EQ(nlohmann::json::parse(endpoint.envelope().unseal(reply->body))["result"]["times"], 2);

    // A bare "{}" has no sealed content. reply still holds the first answer here, so the status
    // 400 is what shows the second arrived.
    auto refused = ask(&http, "https://127.0.0.1:7945/Sync/load", "{}", &reply);
    h.step();
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 400);
}
