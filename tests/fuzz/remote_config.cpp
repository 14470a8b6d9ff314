// "remote_config.json" as the remote-configuration service delivers it: read as the local
// service reads the file (anything but a JSON object counts as absent), made the values of a
// finished fetch, then read by the game's typed reads, at its own keys and at every key the file
// holds. A value of the wrong type or range reads as its default; no read may fail.
#include <cstddef>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "foundation/config/AppConfig.h"
#include "foundation/config/GameConfig.h"
#include "foundation/config/RemoteConfigClient.h"
#include "foundation/config/RemoteConfigParam.h"
#include "sdk/remoteconfig/RemoteConfig.h"
#include "tests/fuzz/support/FuzzWorld.h"

namespace {

using namespace Quorrel;

/// A service whose fetch has just finished with the given values.
class FinishedFetch : public sdk::RemoteConfig {
  public:
    void setCustomUserId(std::string) override {}
    void fetchConfigs(nlohmann::json, nlohmann::json) override {}
    void finish(const sdk::ConfigResponse& response) { complete(response); }
};

void readAll(const std::string& key) {
    (void)RemoteConfigParam::GetInt(key, 1);
    (void)RemoteConfigParam::GetInt(key, 8, 1, 1000);
    (void)RemoteConfigParam::GetLong(key, 1);
    (void)RemoteConfigParam::GetBool(key, true);
    (void)RemoteConfigParam::GetFloat(key, 1.5f);
    (void)RemoteConfigParam::GetString(key, "d");
    (void)RemoteConfigParam::Get<std::vector<std::string>>(key, {});
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::loadBuildSettings();
    static const auto service = [] {
        auto made = std::make_shared<FinishedFetch>();
        sdk::RemoteConfig::setCurrent(made);
        made->fetchCompleted.add(&RemoteConfigClient::ApplyRemoteSettings);
        return made;
    }();
    RemoteConfigClient::Init();
    const auto parsed = nlohmann::json::parse(data, data + size, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) return 0;
    service->finish({sdk::ConfigOrigin::Remote, parsed, "fuzz"});

    (void)GameConfig::EnergyMax();
    (void)GameConfig::OutOfSpaceUseHint();
    (void)GameConfig::NoAdName();
    (void)GameConfig::IsOnlyLevel2();
    (void)GameConfig::IsGameTileFixed();
    (void)GameConfig::IsGuide();
    (void)GameConfig::IsComboSound();
    (void)GameConfig::IsLevelClearRVBtnDown();
    (void)GameConfig::DC::ShowAdInterval();
    (void)GameConfig::DC::UnlockLevel();
    (void)GameConfig::Ad::Banner::Level();
    (void)GameConfig::CrossPromotion::ClearIsOpen();
    Vastrel::AppConfig::ResetAdConfigsForTest();
    (void)Vastrel::AppConfig::AdMob();
    (void)Vastrel::AppConfig::IS();
    size_t read = 0;
    for (auto it = parsed.begin(); it != parsed.end() && read < 256; ++it, ++read) readAll(it.key());
    return 0;
}
