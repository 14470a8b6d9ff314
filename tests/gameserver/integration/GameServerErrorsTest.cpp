/*
 * Covers what the server does with requests it should not answer, where it listens, what it logs
 * and how the fixture's scripts replace its replies. Most tests post raw bodies, since
 * GameServerClient::result seals its request and expects status 200. The socket helpers find a
 * non-loopback address and try a plain TCP connection to it. The script test builds up one history
 * of requests, which it counts at the end, so adding or removing a request there changes that
 * count.
 */
#include <gtest/gtest.h>

#include <arpa/inet.h>
#include <ifaddrs.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <string>

#include "GameServerClient.h"
#include "engine/core/Settings.h"

using Quorrel::GameServer::GameServerFixture;

namespace {

// A local address of this machine other than loopback, or "" when it has none.
std::string otherLocalAddress() {
    ifaddrs* list = nullptr;
    if (getifaddrs(&list) != 0) return "";
    std::string found;
    // Stops at the first address found; the list is freed once below, after the text has been
    // copied out.
    for (ifaddrs* a = list; a != nullptr && found.empty(); a = a->ifa_next) {
        // ifa_addr may be null for an interface without an address, so it is tested before the
        // family is read.
        if (a->ifa_addr == nullptr || a->ifa_addr->sa_family != AF_INET) continue;
        const auto* in = reinterpret_cast<const sockaddr_in*>(a->ifa_addr);
        if ((ntohl(in->sin_addr.s_addr) >> 24) == 127) continue;
        char text[INET_ADDRSTRLEN];
        if (inet_ntop(AF_INET, &in->sin_addr, text, sizeof text) != nullptr) found = text;
    }
    freeifaddrs(list);
    return found;
}

// True once the TCP connection is made; no TLS or HTTP is spoken.
bool connects(const std::string& address, int port) {
    const int fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(static_cast<uint16_t>(port));
    inet_pton(AF_INET, address.c_str(), &to.sin_addr);
    const bool ok = connect(fd, reinterpret_cast<const sockaddr*>(&to), sizeof to) == 0;
    close(fd);
    return ok;
}

}  // namespace

TEST(GameServerErrors, RefusesWhatIsNotTheGamesWireForm) {
    GameServerFixture server;
    GameServerClient client(server);
    const std::string route = "DozodaZudoActivity/getCurActivityInfo";
    const auto& wire = server.envelope();
    struct Case {
        const char* what;
        std::string route, body;
        int status;
    };
    // Each case breaks one thing. The unknown routes carry a well-formed body, so the 404 is due
    // to the route alone, and the last body is 2 << 20 = 2097152 spaces.
    const Case cases[] = {
        {"not JSON", route, "content=abc", 400},
        {"no content", route, R"({"data":"x"})", 400},
        {"content not a string", route, R"({"content":5})", 400},
        {"a member besides content", route, nlohmann::json{{"content", wire.seal("{}")}, {"x", 1}}.dump(),
         400},
        {"content not Base64", route, R"({"content":"%%%"})", 400},
        {"content under another key", route,
         nlohmann::json{
             {"content", Quorrel::GameServer::Envelope(std::string(32, 'k'), "Qr7vN2pX9sLm4TzB").seal("{}")}}
             .dump(),
         400},
        {"content not an object", route, wire.wrap("[1,2]"), 400},
        {"a member of the wrong kind", "Activity/updateScore",
         wire.wrap(R"({"playerId":"p","times":"1","score":3})"), 400},
        {"an unknown route", "Activity/nothing", wire.wrap("{}"), 404},
        {"a route with a trailing slash", route + "/", wire.wrap("{}"), 404},
        {"a body past the limit", route, std::string(2 << 20, ' '), 413},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reply = client.post(c.route, c.body);
        // A refusal must arrive as an HTTP reply and not as a dropped connection.
        ASSERT_TRUE(reply);
        EXPECT_EQ(reply->status, c.status);
    }
    // Only POST is served.
    httplib::SSLClient get("127.0.0.1", server.port());
    // GameServerClient only posts, so GET needs a client of its own with the same CA.
    get.set_ca_cert_path(server.caFile().c_str());
    get.enable_server_certificate_verification(true);
    const auto reply = get.Get(("/" + route).c_str());
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 404);
}

TEST(GameServerErrors, BindsLoopbackOnly) {
    GameServerFixture server;
    EXPECT_TRUE(connects("127.0.0.1", server.port()));
    const std::string other = otherLocalAddress();
    // The loopback check above has already run; only the second half is skipped on such a machine.
    if (other.empty()) GTEST_SKIP() << "this machine has no address besides loopback";
    EXPECT_FALSE(connects(other, server.port())) << other;
}

TEST(GameServerErrors, LogsRoutesAndStatusesNeverTheKey) {
    // A key chosen here gives the test a known text to search the log for.
    const std::string key = "Zq8wXe4rTy6uIo2pAs5dFg7hJk9lMn3b";
    {
        GameServerFixture quiet({.key = key});
        GameServerClient client(quiet);
        // The request has no socialToken, yet the line expected below ends in 200, because a
        // refused save is an ordinary reply.
        client.result(
            "Sync/save",
            {{"socialId", "fb-1"}, {"socialType", 1}, {"data", "secret-save"}, {"displayData", "{}"}});
        for (const std::string& line : quiet.logLines())
            EXPECT_EQ(line.find("secret-save"), std::string::npos) << line;
        ASSERT_FALSE(quiet.logLines().empty());
        EXPECT_EQ(quiet.logLines().back(), "POST /Sync/save 200");
    }
    GameServerFixture server({.key = key, .verbose = true});
    GameServerClient client(server);
    client.result("Sync/save",
                  {{"socialId", "fb-1"}, {"socialType", 1}, {"data", "secret-save"}, {"displayData", "{}"}});
    // Adds a request that cannot be unsealed and one to an unknown route, so the log lines for
    // failures are searched for the key as well.
    client.post("Sync/load", R"({"content":"nonsense"})");
    client.post("Nowhere", server.envelope().wrap("{}"));
    bool plainLogged = false;
    // Takes the IV from the settings when they have one and otherwise falls back to the literal.
    const std::string iv =
        engine::Settings::has("keys.iv") ? engine::Settings::getString("keys.iv") : "Qr7vN2pX9sLm4TzB";
    for (const std::string& line : server.logLines()) {
        EXPECT_EQ(line.find(key), std::string::npos) << line;
        EXPECT_EQ(line.find(iv), std::string::npos) << line;
        plainLogged = plainLogged || line.find("secret-save") != std::string::npos;
    }
    EXPECT_TRUE(plainLogged) << "--verbose logs the plain texts";
}

// The fixture's scripts: status, raw body, plain JSON, delay, drop, and the Nth request.
TEST(GameServerFixtureScripts, AnswerInPlaceOfTheRules) {
    GameServerFixture server;
    GameServerClient client(server);
    const std::string route = "Sync/load";
    // Without a token the rules answer null, so a null result below shows that the rules replied
    // and not a script.
    const nlohmann::json load = {{"socialId", "fb-1"}, {"socialType", 1}};
    const std::string body = server.envelope().wrap(load.dump());

    server.script(route, {.status = 503});
    auto reply = client.post(route, body);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->status, 503);

    server.clearScripts();
    // A raw body goes out unsealed, so it is compared as received; client.result would try to
    // unseal it.
    server.script(route, {.rawBody = std::string(R"({"result":true})")});
    reply = client.post(route, body);
    ASSERT_TRUE(reply);
    EXPECT_EQ(reply->body, R"({"result":true})");

    server.clearScripts();
    // Plain JSON is sealed by the fixture, so client.result can read it like a normal reply.
    server.script(route, {.plainJson = nlohmann::json{{"result", {{"socialId", "x"}}}}});
    EXPECT_EQ(client.result(route, load), nlohmann::json({{"socialId", "x"}}));

    // Only the second request from here on is dropped; the others get the rules' answer.
    server.clearScripts();
    server.script(route, {.nth = 2, .drop = true});
    EXPECT_TRUE(client.result(route, load).is_null());
    // A dropped request gives no HTTP result at all, unlike the 503 above.
    EXPECT_FALSE(client.post(route, body));
    EXPECT_TRUE(client.result(route, load).is_null());

    server.clearScripts();
    server.script(route, {.delaySeconds = 0.3});
    const auto start = std::chrono::steady_clock::now();
    // The delay only holds the reply back; the rules still produce it.
    EXPECT_TRUE(client.result(route, load).is_null());
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(300));

    // Every request is recorded with its headers and plain text.
    const auto sent = server.requestsTo(route);
    // Three scripted replies, three requests around the drop and one delayed make seven. The
    // dropped one is recorded too, and clearScripts leaves the record alone.
    ASSERT_EQ(sent.size(), 7u);
    EXPECT_EQ(sent.back().path, "/Sync/load");
    EXPECT_EQ(sent.back().headers.at("Content-Type"), "application/json;charset=utf-8");
    EXPECT_EQ(nlohmann::json::parse(sent.back().plain), load);
}
