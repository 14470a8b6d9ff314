#include "foundation/config/AppConfig.h"

#include <optional>

#include "engine/core/Settings.h"
#include "foundation/config/RemoteConfigParam.h"

namespace Vastrel {

std::string AppConfig::PrivacyUrl() {
    return engine::Settings::getString("PrivacyUrl");
}

std::string AppConfig::FixPatchUrl() {
    return engine::Settings::getString("FixPatch.Url");
}

std::string AppConfig::ServerUrl::Product() {
    return engine::Settings::getString("ServerUrl.Product");
}

std::string AppConfig::ServerUrl::Test() {
    return engine::Settings::getString("ServerUrl.Test");
}

std::string AppConfig::Keys::Storage() {
    return engine::Settings::getString("keys.storage");
}

std::string AppConfig::Keys::Network() {
    return engine::Settings::getString("keys.network");
}

std::string AppConfig::ContactInfo::Email() {
    return engine::Settings::getString("ContactInfo.Email");
}

std::string AppConfig::PackageName::AppleAppId() {
    return engine::Settings::getString("PackageName.AppleAppId");
}

namespace {

std::optional<AppConfig::ISConfigs> isConfigs;
std::optional<AppConfig::AdMobConfigs> adMobConfigs;

Ad::AdMobConfig adMobOf(const char* store) {
    Ad::AdMobConfig c;
    c.AppId = engine::Settings::getString(std::string("ads.AdMob.") + store);
    c.BannerUnitIds = Quorrel::RemoteConfigParam::Get<std::vector<std::string>>(
        std::string("AdMob") + store + "BannerUnitIds", {});
    return c;
}

Ad::ISConfig isOf(const char* store, const Ad::AdMobConfig& adMob) {
    Ad::ISConfig c;
    c.AppKey = engine::Settings::getString(std::string("ads.IS.") + store);
    c.AdMobAppId = adMob.AppId;
    c.AppLovinSdkKey = engine::Settings::getString("ads.AppLovinSdkKey");
    return c;
}

}  // namespace

AppConfig::AdMobConfigs& AppConfig::AdMob() {
    if (!adMobConfigs) adMobConfigs = AdMobConfigs{adMobOf("Apple"), adMobOf("GP"), adMobOf("Amazon")};
    return *adMobConfigs;
}

AppConfig::ISConfigs& AppConfig::IS() {
    if (!isConfigs) {
        const auto& m = AdMob();
        isConfigs = ISConfigs{isOf("Apple", m.Apple), isOf("GP", m.GP), isOf("Amazon", m.Amazon)};
    }
    return *isConfigs;
}

void AppConfig::ResetAdConfigsForTest() {
    isConfigs.reset();
    adMobConfigs.reset();
}

}  // namespace Vastrel
