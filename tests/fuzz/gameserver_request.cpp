// Feeds the game server's request entry point (size limit, route, envelope, cipher, the route's
// request members and rules) with one request per input: the route, a newline, then the body
// as POSTed. An input without a newline is a body for "Activity/updateScore". The texts the
// verbose log writes (the body, the plain request and reply) go through its hiding of secrets.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "engine/core/Settings.h"
#include "tools/gameserver/Envelope.h"
#include "tools/gameserver/GameRules.h"
#include "tools/gameserver/RequestEndpoint.h"
#include "tools/gameserver/SecretMembers.h"
#include "tools/gameserver/ServerSettings.h"

namespace {

using namespace Quorrel::GameServer;

constexpr std::int64_t kEpoch = 1'798'000'000'000;

struct Server {
    Server()
        : rules(limits(), 1, kEpoch),
          endpoint(
              rules, envelope(), [] { return kEpoch + 31 * 60000; }, limits().maxBodyBytes) {}

    static ServerSettings limits() {
        ServerSettings s;
        // Small, so that the refusals of a full server are reached too.
        s.maxEntries = 64;
        s.maxBodyBytes = 1 << 16;
        return s;
    }
    static Envelope envelope() {
        engine::Settings::mergeFile(std::filesystem::path(QUORREL_RESOURCES_DIR) / "Settings" / "build.json");
        return Envelope::FromSettings();
    }

    GameRules rules;
    RequestEndpoint endpoint;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static Server server;
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    const size_t newline = input.find('\n');
    const std::string route(newline == std::string_view::npos ? "Activity/updateScore"
                                                              : input.substr(0, newline));
    const std::string_view body = newline == std::string_view::npos ? input : input.substr(newline + 1);
    const RequestOutcome outcome = server.endpoint.handle("/" + route, body);
    (void)SecretMembers::hidden(std::string(body));
    (void)SecretMembers::hidden(outcome.plainRequest);
    (void)SecretMembers::hidden(outcome.plainReply);
    return 0;
}
