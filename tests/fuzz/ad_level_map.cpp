// "AdRewardedVideoLevelCountMap" as the remote configuration delivers it, a JSON object's text:
// read in member order into least levels and caps. Anything that is no such object reads as
// the built-in map; a member that is no level and count is left out; no read may fail.
#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "foundation/config/GameConfig.h"
#include "tests/fuzz/support/FuzzWorld.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    fuzzing::loadBuildSettings();
    const std::string text(reinterpret_cast<const char*>(data), size);
    (void)Quorrel::GameConfig::Ad::RewardedVideo::ParseLevelCountMap(nlohmann::json(text));
    const auto parsed = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_discarded()) (void)Quorrel::GameConfig::Ad::RewardedVideo::ParseLevelCountMap(parsed);
    return 0;
}
