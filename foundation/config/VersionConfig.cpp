/*
 * Copies the suggested and forced version numbers of the three stores from the build settings into
 * one value object.
 */
#include "foundation/config/VersionConfig.h"

#include "engine/core/Settings.h"

namespace Vastrel {

VersionConfig VersionConfig::FromSettings() {
    // Supplies the 0 for a missing key and narrows the result to int, so version numbers must fit
    // that type.
    const auto read = [](const char* key) { return static_cast<int>(engine::Settings::getInt(key, 0)); };
    VersionConfig v;
    v.AppleSuggestVersion = read("versions.AppleSuggestVersion");
    v.AppleForceVersion = read("versions.AppleForceVersion");
    v.GPSuggestVersion = read("versions.GPSuggestVersion");
    v.GPForceVersion = read("versions.GPForceVersion");
    v.AmazonSuggestVersion = read("versions.AmazonSuggestVersion");
    v.AmazonForceVersion = read("versions.AmazonForceVersion");
    return v;
}

}  // namespace Vastrel
