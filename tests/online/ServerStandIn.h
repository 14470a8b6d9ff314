#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/core/Settings.h"
#include "engine/net/FakeHttp.h"
#include "engine/testing/Harness.h"
#include "foundation/core/Util.h"
#include "foundation/data/JsonMapper.h"
#include "foundation/data/SecurityUtil.h"

/// A game server in the process: the game's shared transport replaced by a FakeHttp whose
/// routes decrypt the envelope and answer in cipher, as the real server does.
class ServerStandIn {
  public:
    static constexpr const char* base = "https://127.0.0.1:17945";

    ServerStandIn() : http(std::make_shared<engine::FakeHttp>()) { Vastrel::Util::SetHttpTransport(http); }
    ~ServerStandIn() { Vastrel::Util::SetHttpTransport(nullptr); }

    static std::string key() { return engine::Settings::getString("keys.network"); }
    static std::string encrypt(const std::string& plain) {
        return Vastrel::Data::SecurityUtil::Encrypt(plain, key());
    }
    /// The plain request inside an envelope, or a failed check when it is no envelope.
    static std::string plainOf(const engine::HttpRequest& request) {
        const auto envelope = Vastrel::Data::Json::parse(request.body);
        EXPECT_EQ(envelope.size(), 1u) << request.body;
        return Vastrel::Data::SecurityUtil::Decrypt(envelope.at("content").get<std::string>(), key());
    }

    /// Answers `route` with the cipher of `plainReply` (status 200).
    void answer(const std::string& route, std::string plainReply) {
        http->route("POST", std::string(base) + "/" + route, [plainReply](const engine::HttpRequest&) {
            return engine::HttpResponse::reply(200, encrypt(plainReply));
        });
    }
    /// Answers `route` with this status and raw body.
    void answerRaw(const std::string& route, long status, std::string body) {
        http->route("POST", std::string(base) + "/" + route, [status, body](const engine::HttpRequest&) {
            return engine::HttpResponse::reply(status, body);
        });
    }

    std::shared_ptr<engine::FakeHttp> http;
};

/// Steps frames until the task is done (at most ten simulated seconds).
template <class T>
bool finish(engine::testing::Harness& h, engine::Task<T>& task) {
    return h.runUntil([&] { return task.done(); }, 10.0);
}

/// The message of the exception a finished task holds, or "" when it holds none.
template <class T>
std::string failureOf(engine::Task<T>& task) {
    if (!task.failed()) return "";
    try {
        std::rethrow_exception(task.error());
    } catch (const std::exception& e) {
        return e.what();
    }
    return "";
}
