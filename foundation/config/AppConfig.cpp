/*
 * Looks up the build's addresses, keys and ids in the engine settings, and assembles the ad
 * settings for three stores. Plain strings are fetched on each call, while the ad settings are
 * built on first use and kept in two file-local optionals. The mediation settings take their AdMob
 * app id from the banner settings, so asking for the former builds the latter too. A remote banner
 * list that arrives after that first use has no effect until the reset.
 */
#include "foundation/config/AppConfig.h"

#include <optional>

#include "engine/core/Log.h"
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

// A setting that is not an array gives an empty list, and items that are not strings are skipped:
// ["a", 5] gives just "a".
std::vector<std::string> stringsSetting(const std::string& key) {
    std::vector<std::string> out;
    const auto value = engine::Settings::get(key);
    if (!value.is_array()) return out;
    for (const auto& item : value)
        if (item.is_string()) out.push_back(item.get<std::string>());
    return out;
}

// The remote list replaces the built-in one whole; null or an empty list leaves the build
// without banner units. Anything else is no list of unit ids: the built-in list stands.
std::vector<std::string> bannerUnitIds(const std::string& key, std::vector<std::string> builtIn) {
    const auto value = Quorrel::RemoteConfigParam::Delivered(key);
    if (!value) return builtIn;
    if (value->is_null()) return {};
    // Stricter than stringsSetting: one item that is not a string rejects the whole remote list,
    // so ["a", 5] keeps the built-in one.
    bool strings = value->is_array();
    if (strings)
        for (const auto& item : *value) strings = strings && item.is_string();
    if (!strings) {
        engine::Log::error("AppConfig: the remote value of " + key +
                           " is not a list of unit ids; the built-in list stands");
        return builtIn;
    }
    return value->get<std::vector<std::string>>();
}

Ad::AdMobConfig adMobOf(const char* store) {
    Ad::AdMobConfig c;
    c.AppId = engine::Settings::getString(std::string("ads.AdMob.") + store);
    c.TestDevices = stringsSetting(std::string("ads.banner.testDevices.") + store);
    // For "GP" the remote key is "AdMobGPBannerUnitIds" and the built-in list is the setting
    // "ads.banner.unitIds.GP".
    c.BannerUnitIds = bannerUnitIds(std::string("AdMob") + store + "BannerUnitIds",
                                    stringsSetting(std::string("ads.banner.unitIds.") + store));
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
    // Filled by position, so the order must match the members' declaration: Apple, GP, Amazon.
    if (!adMobConfigs) adMobConfigs = AdMobConfigs{adMobOf("Apple"), adMobOf("GP"), adMobOf("Amazon")};
    return *adMobConfigs;
}

AppConfig::ISConfigs& AppConfig::IS() {
    if (!isConfigs) {
        // Goes through AdMob() rather than the optional, which may still be empty here.
        const auto& m = AdMob();
        isConfigs = ISConfigs{isOf("Apple", m.Apple), isOf("GP", m.GP), isOf("Amazon", m.Amazon)};
    }
    return *isConfigs;
}

// Both go together because isConfigs holds app ids copied from adMobConfigs. References obtained
// earlier from IS() or AdMob() must not be used afterwards.
void AppConfig::ResetAdConfigsForTest() {
    isConfigs.reset();
    adMobConfigs.reset();
}

}  // namespace Vastrel
