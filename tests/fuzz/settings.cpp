// A settings file laid over the build settings, as --settings FILE is, then read the ways the
// game reads its settings: the cipher keys checked as the start checks them, and every value
// by the typed getters. A file that is no JSON object is refused whole; no read may fail.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Settings.h"
#include "foundation/data/SecurityUtil.h"
#include "tests/fuzz/support/FuzzWorld.h"

namespace {

/// Every dotted key of an object's members, nested objects included.
void keysOf(const nlohmann::json& object, const std::string& prefix, std::vector<std::string>& keys) {
    for (auto it = object.begin(); it != object.end(); ++it) {
        keys.push_back(prefix + it.key());
        if (it.value().is_object() && keys.size() < 4096) keysOf(it.value(), prefix + it.key() + ".", keys);
    }
}

// Read by the game at fixed names.
const char* const kGameKeys[] = {"keys.storage", "keys.table",        "keys.network", "keys.iv",
                                 "ntp.host",     "ntp.port",          "store",        "app.name",
                                 "PrivacyUrl",   "ServerUrl.Product", "net.caFile"};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    const auto file = fuzzing::scratch() / "settings.json";
    fuzzing::writeBytes(file, text);
    engine::Settings::reset();
    fuzzing::loadBuildSettings(true);
    engine::Settings::mergeFile(file);

    (void)Vastrel::Data::SecurityUtil::BuildKeysProblem();
    std::vector<std::string> keys(std::begin(kGameKeys), std::end(kGameKeys));
    const auto parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_object()) keysOf(parsed, "", keys);
    for (const auto& key : keys) {
        (void)engine::Settings::getString(key);
        (void)engine::Settings::getInt(key);
        (void)engine::Settings::getDouble(key);
        (void)engine::Settings::getBool(key);
    }
    return 0;
}
