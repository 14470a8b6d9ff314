#include "foundation/config/AppConfig.h"

#include "engine/core/Settings.h"

namespace Vastrel {

std::string AppConfig::PrivacyUrl() {
    return engine::Settings::getString("PrivacyUrl");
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

}  // namespace Vastrel
