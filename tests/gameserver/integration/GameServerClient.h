#pragma once

#include <gtest/gtest.h>
#include <httplib.h>

#include <chrono>

#include <string>

#include <nlohmann/json.hpp>

#include "tools/gameserver/GameServerFixture.h"

/// Talks to a GameServerFixture over HTTPS as the game does, trusting only the fixture's CA.
class GameServerClient {
  public:
    explicit GameServerClient(const Quorrel::GameServer::GameServerFixture& server)
        : server(server), client("127.0.0.1", server.port()) {
        client.set_ca_cert_path(server.caFile().c_str());
        client.enable_server_certificate_verification(true);
        client.set_connection_timeout(10, 0);
        client.set_read_timeout(10, 0);
    }

    /// The raw exchange: the body as given to "/" + route.
    httplib::Result post(const std::string& route, const std::string& body,
                         const std::string& type = "application/json;charset=utf-8") {
        return client.Post(("/" + route).c_str(), body, type.c_str());
    }

    /// The "result" of a well-formed request; fails the test on anything but a 200 reply.
    nlohmann::json result(const std::string& route,
                          const nlohmann::json& request = nlohmann::json::object()) {
        auto reply = post(route, server.envelope().wrap(request.dump()));
        if (!reply) {
            ADD_FAILURE() << route << ": no reply (" << httplib::to_string(reply.error()) << ")";
            return nullptr;
        }
        EXPECT_EQ(reply->status, 200) << route << ": " << reply->body;
        if (reply->status != 200) return nullptr;
        const auto plain = nlohmann::json::parse(server.envelope().unseal(reply->body));
        EXPECT_TRUE(plain.is_object() && plain.contains("result")) << plain.dump();
        return plain.value("result", nlohmann::json());
    }

    /// Sets the server's clock to `minutes` after its epoch (give or take the milliseconds the
    /// request takes).
    static void at(Quorrel::GameServer::GameServerFixture& server, double minutes) {
        const auto system = std::chrono::duration_cast<std::chrono::milliseconds>(
                                std::chrono::system_clock::now().time_since_epoch())
                                .count();
        server.setClockOffset((static_cast<double>(server.epochMs() - system) + minutes * 60000.0) / 1000.0);
    }

  private:
    const Quorrel::GameServer::GameServerFixture& server;
    httplib::SSLClient client;
};
