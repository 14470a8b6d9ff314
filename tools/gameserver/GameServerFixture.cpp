/*
 * Assembles a complete server for a test: a temporary folder, certificates, the rules, an endpoint
 * that joins them with key and clock, and a listener on top. Upper layers refer to lower ones, so
 * they are built in that order and the listeners go first at the end. Requests enter over HTTPS,
 * through call() or through a FakeHttp, and reach the same endpoint, so they share the rules'
 * state.
 */
#include "tools/gameserver/GameServerFixture.h"

#include <cmath>
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include "engine/core/Settings.h"
#include "sdk/social/SocialToken.h"
#include "tools/gameserver/FakeHttpRoutes.h"

namespace Quorrel::GameServer {
namespace {

constexpr size_t kLogMax = 1000;

std::filesystem::path makeFolder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "quorrel-gameserver-XXXXXX").string();
    // mkdtemp replaces the X's in `pattern` itself, so the string returned below is the created
    // folder's path.
    if (::mkdtemp(pattern.data()) == nullptr)
        throw std::runtime_error("game server fixture: no temporary folder");
    return pattern;
}

// A setting of the running settings, else of the build's settings file, so that the fixture
// works before (or without) a test loading them.
std::string buildSetting(const char* key) {
    if (engine::Settings::has(key)) return engine::Settings::getString(key);
    std::ifstream in(std::filesystem::path(QUORREL_RESOURCES_DIR) / "Settings" / "build.json");
    // Parsing without exceptions turns a missing or malformed file into a discarded value, which
    // is no object and so ends at the throw below.
    const auto file = nlohmann::json::parse(in, nullptr, false);
    std::string path = std::string("/") + key;
    // Only the first dot becomes a slash: "keys.network" turns into the pointer "/keys/network".
    // The key has to contain a dot.
    path[path.find('.')] = '/';
    const nlohmann::json::json_pointer pointer(path);
    if (!file.is_object() || !file.contains(pointer) || !file[pointer].is_string())
        throw std::runtime_error(std::string("game server fixture: no setting ") + key);
    return file[pointer].get<std::string>();
}

}  // namespace

GameServerFixture::GameServerFixture(Options options)
    : folder(makeFolder()), clock(options.clockOffsetSeconds), verbose(options.verbose) {
    certificates = std::make_unique<ServerCertificates>(folder);
    // The sign-in stand-ins and the cloud store check accounts under the same key.
    if (!engine::Settings::has(sdk::SocialToken::KeySetting))
        engine::Settings::set(sdk::SocialToken::KeySetting, buildSetting(sdk::SocialToken::KeySetting));
    const auto epochAgoMs = static_cast<std::int64_t>(std::llround(options.epochAgoMinutes * 60000.0));
    const ServerSettings settings = options.settings ? *options.settings : ServerSettings::FromSettings();
    settings.check();
    // The epoch is taken from a fresh ServerClock, not from `clock`, so the offset moves now
    // against the epoch: 21 minutes ago and an offset of 60 seconds put the server 22 minutes in.
    rules = std::make_unique<GameRules>(settings, options.seed, ServerClock().nowMs() - epochAgoMs);
    // value_or evaluates its argument even when a key is given, so "keys.network" must be found in
    // either case.
    endpoint = std::make_unique<RequestEndpoint>(
        *rules, Envelope(options.key.value_or(buildSetting("keys.network")), buildSetting("keys.iv")),
        [this] { return clock.nowMs(); }, settings.maxBodyBytes);
    listener_ =
        std::make_unique<HttpsListener>(*endpoint, *certificates,
                                        ListenerOptions{.verbose = verbose,
                                                        .record = true,
                                                        .log = [this](const std::string& l) { log(l); },
                                                        .limits = options.limits});
}

GameServerFixture::~GameServerFixture() {
    // Listener threads use the endpoints, the rules and log(), so they stop before any of those
    // go.
    listener_.reset();
    extraListeners.clear();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
}

RequestOutcome GameServerFixture::call(const std::string& route, const nlohmann::json& request) {
    return endpoint->handle("/" + route, envelope().wrap(request.dump()));
}

void GameServerFixture::serveThrough(engine::FakeHttp& fake, const std::string& baseUrl) const {
    FakeHttpRoutes::Install(fake, baseUrl, *endpoint);
}

std::vector<std::string> GameServerFixture::logLines() const {
    std::lock_guard<std::mutex> hold(logLock);
    return lines;
}

HttpsListener& GameServerFixture::addListener(
    RouteTable& table, std::function<std::optional<std::string>(const std::string& path)> files) {
    // The endpoint sits behind a pointer, so growth of the vector leaves the listener's reference
    // to it valid.
    extraEndpoints.push_back(std::make_unique<RequestEndpoint>(
        table, endpoint->envelope(), [this] { return clock.nowMs(); }, endpoint->maxBodyBytes()));
    extraListeners.push_back(
        std::make_unique<HttpsListener>(*extraEndpoints.back(), *certificates,
                                        ListenerOptions{.verbose = verbose,
                                                        .record = true,
                                                        .files = std::move(files),
                                                        .log = [this](const std::string& l) { log(l); }}));
    return *extraListeners.back();
}

void GameServerFixture::log(const std::string& line) {
    std::lock_guard<std::mutex> hold(logLock);
    if (lines.size() >= kLogMax) lines.erase(lines.begin());
    lines.push_back(line);
}

}  // namespace Quorrel::GameServer
