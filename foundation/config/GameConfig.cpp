/*
 * Supplies the two settings that need more than a single typed read: the rewarded-video caps by
 * level and the start level of the cross-promotion block. The caps are fetched as text so their
 * listed order survives, then parsed member by member. An undelivered key or an unusable document
 * gives the built-in list, while a bad member costs only itself.
 */
#include "foundation/config/GameConfig.h"

#include <charconv>

#include "engine/core/Log.h"
#include "sdk/remoteconfig/RemoteConfig.h"

namespace Quorrel {

namespace {

const GameConfig::Ad::RewardedVideo::LevelCounts kDefaultLevelCounts = {{11, 20}, {100, 30}, {5000, 50}};

// Accepts a text only when the number uses it up: "100" passes, while "100a", "+5", an empty text
// and a value too large for int fail.
bool wholeNumber(const std::string& text, int& out) {
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && at == end && !text.empty();
}

}  // namespace

GameConfig::Ad::RewardedVideo::LevelCounts GameConfig::Ad::RewardedVideo::LevelCountMap() {
    constexpr const char* key = "AdRewardedVideoLevelCountMap";
    if (!RemoteConfigParam::Delivered(key)) return kDefaultLevelCounts;
    // An object is handed on as its text in the order the service delivered it.
    const auto inOrder = sdk::RemoteConfig::current().getOrderedJson(key);
    // nlohmann::json sorts members by name, which would put "100" before "11". Wrapping the text
    // as a JSON string carries the order through to the parser.
    return ParseLevelCountMap(
        nlohmann::json(inOrder.is_string() ? inOrder.get<std::string>() : inOrder.dump()));
}

GameConfig::Ad::RewardedVideo::LevelCounts GameConfig::Ad::RewardedVideo::ParseLevelCountMap(
    const nlohmann::json& delivered) {
    // Member order is the meaning of the map, so a text is read into an order-keeping object.
    nlohmann::ordered_json map;
    if (delivered.is_string())
        map = nlohmann::ordered_json::parse(delivered.get<std::string>(), nullptr, false);
    else if (delivered.is_object())
        map = nlohmann::ordered_json::parse(delivered.dump(), nullptr, false);
    // Parsing with exceptions off turns malformed text into a discarded value, so it ends here
    // together with numbers, lists and null.
    if (!map.is_object()) {
        engine::Log::error("AdRewardedVideoLevelCountMap is no JSON object, reading the default");
        return kDefaultLevelCounts;
    }
    LevelCounts counts;
    for (const auto& [key, value] : map.items()) {
        int level = 0;
        // The value must be a JSON integer: 20 is kept, but 20.5 and the text "20" are left out.
        if (!wholeNumber(key, level) || !value.is_number_integer() ||
            value.get<long long>() < std::numeric_limits<int>::min() ||
            value.get<long long>() > std::numeric_limits<int>::max()) {
            engine::Log::error("AdRewardedVideoLevelCountMap leaves out a member that is no level and count");
            continue;
        }
        counts.emplace_back(level, value.get<int>());
    }
    // An empty object, or one whose members were all left out, gives an empty list and not the
    // default.
    return counts;
}

int GameConfig::CrossPromotion::MainBlockStartLevel() {
    // Whatever the first call reads stays: if it comes before values are delivered, 30 is kept
    // even when the service later sends another level.
    static const int level = Ad::Banner::Level();
    return level;
}

}  // namespace Quorrel
