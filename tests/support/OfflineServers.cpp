#include <fstream>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Settings.h"
#include "engine/testing/Harness.h"
#include "foundation/core/Util.h"
#include "online/GameNetwork.h"

namespace {

// Nothing listens on port 1 of the loopback address: a request there is refused at once.
constexpr const char* kClosedServer = "https://127.0.0.1:1";

std::string buildValue(const char* group, const char* name) {
    std::ifstream in(std::string(QUORREL_RESOURCES_DIR) + "/Settings/build.json");
    const auto settings = nlohmann::json::parse(in, nullptr, false);
    if (!settings.is_object() || !settings.contains(group) || !settings[group].contains(name)) return "";
    return settings[group][name].get<std::string>();
}

// A test reaches a game server only when it names one: the build's addresses, one of which
// is the local development server, are replaced by a closed port.
void pointServersAtClosedPort() {
    for (const char* name : {"Product", "Test"}) {
        const std::string key = std::string("ServerUrl.") + name;
        if (engine::Settings::getString(key) == buildValue("ServerUrl", name))
            engine::Settings::set(key, kClosedServer);
    }
    for (const char* name : {"ServerApiUrl", "ServerApiUrlTest", "ServerResUrl"}) {
        const std::string key = std::string("CrossPromotion.") + name;
        if (engine::Settings::getString(key) == buildValue("CrossPromotion", name))
            engine::Settings::set(key, kClosedServer);
    }
}

const bool registered = [] {
    engine::testing::Harness::addSetup([](engine::testing::Harness&) {
        pointServersAtClosedPort();
        Quorrel::GameNetwork::ResetForTest();
    });
    engine::testing::Harness::addTeardown([](engine::testing::Harness&) {
        Quorrel::GameNetwork::ResetForTest();
        Vastrel::Util::SetHttpTransport(nullptr);
    });
    return true;
}();

}  // namespace
