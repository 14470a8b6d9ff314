#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/net/FakeHttp.h"
#include "tools/gameserver/Envelope.h"
#include "tools/gameserver/GameRules.h"
#include "tools/gameserver/HttpsListener.h"
#include "tools/gameserver/RequestEndpoint.h"
#include "tools/gameserver/ServerCertificates.h"
#include "tools/gameserver/ServerClock.h"
#include "tools/gameserver/ServerSettings.h"

namespace Quorrel::GameServer {

/// The local game server inside a test process: real HTTPS on 127.0.0.1 and a free port, a CA
/// made for the test in a temporary folder (removed again), the game's rules on a clock the test
/// moves, every request recorded, and answers scripted per route.
///
///     GameServerFixture server({.seed = 7, .epochAgoMinutes = 21});
///     engine::Settings::set("net.caFile", server.caFile().string());
///     // the client under test posts to server.baseUrl() + "/" + route
///     server.script("Sync/load", {.plainJson = nlohmann::json{{"result", nullptr}}});
///     server.script("Activity/updateScore", {.nth = 1, .drop = true});   // first try fails
///     server.advanceClock(20 * 60);                                      // 20 minutes on
///     auto sent = server.requestsTo("Activity/updateScore");             // path, headers, plain
///
/// The listener serves on its own threads; every call here is safe from the test's thread while
/// it runs. Scripts, requests and the clock may be changed at any time.
class GameServerFixture {
  public:
    struct Options {
        /// Seeds the bots; equal seeds, clock and requests give equal replies.
        std::uint64_t seed = 1;
        /// The epoch (window 1 of every event begins there) lies this long before construction.
        double epochAgoMinutes = 0;
        /// The server's clock runs this far ahead of the system's (negative: behind).
        double clockOffsetSeconds = 0;
        /// The event lengths and sizes; the settings' "gameserver.*" (or the defaults) when unset.
        std::optional<ServerSettings> settings;
        /// The traffic key; the setting "keys.network" (else the one of the build's settings file)
        /// when unset. The IV is always the settings' "keys.iv" (or the build file's).
        std::optional<std::string> key;
        /// Also log the plain texts of requests and replies.
        bool verbose = false;
        /// How long a client may take, and how many are served at once.
        ConnectionLimits limits;
    };

    GameServerFixture() : GameServerFixture(Options{}) {}
    explicit GameServerFixture(Options options);
    ~GameServerFixture();
    GameServerFixture(const GameServerFixture&) = delete;
    GameServerFixture& operator=(const GameServerFixture&) = delete;

    int port() const { return listener_->port(); }
    /// "https://127.0.0.1:<port>": the client's server address.
    std::string baseUrl() const { return listener_->baseUrl(); }
    /// The CA that signed the server's certificate, for the setting "net.caFile".
    const std::filesystem::path& caFile() const { return certificates->caFile(); }
    /// The wire form under the server's key: wrap requests, unseal replies.
    const Envelope& envelope() const { return endpoint->envelope(); }

    /// Scripts, as HttpsListener::script.
    void script(const std::string& route, RequestScript script) {
        listener_->script(route, std::move(script));
    }
    void clearScripts() { listener_->clearScripts(); }
    /// Every request so far (path, headers, body, plain text), oldest first.
    std::vector<RecordedRequest> requests() const { return listener_->requests(); }
    std::vector<RecordedRequest> requestsTo(const std::string& route) const {
        return listener_->requestsTo(route);
    }
    void clearRequests() { listener_->clearRequests(); }

    /// The server's now, in milliseconds since 1970 UTC.
    std::int64_t nowMs() const { return clock.nowMs(); }
    /// The begin of window 1 of every event (Vud Udad's after its offset).
    std::int64_t epochMs() const { return rules->epoch(); }
    void setClockOffset(double seconds) { clock.setOffset(seconds); }
    void advanceClock(double seconds) { clock.advance(seconds); }
    /// The schedules, to compute expected windows.
    const GameRules& gameRules() const { return *rules; }

    /// Answers `request` on `route` through the same entry point as HTTPS (lock, rules, cipher),
    /// without a connection; the reply body is the cipher text.
    RequestOutcome call(const std::string& route, const nlohmann::json& request);

    /// Serves the same rules, clock and key through `fake` at `baseUrl`, for logic tests without
    /// sockets; requests that way are neither recorded nor scripted.
    void serveThrough(engine::FakeHttp& fake, const std::string& baseUrl) const;

    /// The server's log lines so far (the newest 1000).
    std::vector<std::string> logLines() const;

    /// Serves another route table (e.g. the promotion server's) on a second listener with the
    /// same certificate, key and clock; it lives as long as the fixture, `table` must outlive it.
    /// `files` answers plain GETs, as the program's promotion listener serves its creatives.
    HttpsListener& addListener(RouteTable& table,
                               std::function<std::optional<std::string>(const std::string& path)> files = {});
    HttpsListener& listener() { return *listener_; }

  private:
    void log(const std::string& line);

    std::filesystem::path folder;
    ServerClock clock;
    std::unique_ptr<ServerCertificates> certificates;
    std::unique_ptr<GameRules> rules;
    std::unique_ptr<RequestEndpoint> endpoint;
    bool verbose;
    mutable std::mutex logLock;
    std::vector<std::string> lines;
    std::vector<std::unique_ptr<RequestEndpoint>> extraEndpoints;
    std::vector<std::unique_ptr<HttpsListener>> extraListeners;
    std::unique_ptr<HttpsListener> listener_;
};

}  // namespace Quorrel::GameServer
