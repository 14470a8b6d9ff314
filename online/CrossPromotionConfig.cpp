/*
 * Gathers the addresses and the key when a configuration is constructed, so later changes to the
 * settings do not reach an existing one.
 */
#include "online/CrossPromotionConfig.h"

#include "engine/core/Settings.h"
#include "engine/platform/Platform.h"
#include "foundation/config/AppConfig.h"

namespace Quorrel {

// In the initialisers the moved names are the parameters, which hide the members of the same name.
CrossPromotionConfig::CrossPromotionConfig(std::string UserId, std::string App, bool isDebug)
    : UserId(std::move(UserId)),
      App(std::move(App)),
      IsDebug(isDebug),
      ServerApiUrl(engine::Settings::getString(ServerApiUrlSetting)),
      ServerApiUrlTest(engine::Settings::getString(ServerApiUrlTestSetting)),
      ServerResUrl(engine::Settings::getString(ServerResUrlSetting)),
      NetworkKey(Vastrel::AppConfig::Keys::Network()) {
    // Only the API address is switched; creatives come from the same resource address in both
    // modes.
    if (IsDebug) ServerApiUrl = ServerApiUrlTest;
}

std::string CrossPromotionConfig::LocalPathName() const {
    return engine::currentPlatform().dataFolder().string() + "/CrossPromotion/BlockAd";
}

}  // namespace Quorrel
