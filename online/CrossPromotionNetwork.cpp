/*
 * Fetches the promotion settings and the creative list, each as one awaited request on the
 * client's own transport. A Get method builds the JSON request, waits for the reply and hands the
 * text to its static parser. The parsers read "result" through GameNetwork::AnswerOf, but turn a
 * missing or null one into a CrossPromotionError where the game's own routes would return nothing.
 * The creative list also passes a name filter, because each adName has to work as a file name in
 * the configured folder.
 */
#include "online/CrossPromotionNetwork.h"

#include "engine/core/Log.h"
#include "engine/platform/Files.h"
#include "online/GameNetwork.h"

namespace Quorrel {
namespace {

using Vastrel::Data::Json;

// Compares ASCII ranges directly, so the locale has no influence and bytes of multi-byte
// characters are refused.
bool isNameChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '.' ||
           c == '_' || c == '-';
}

}  // namespace

CrossPromotionNetwork::CrossPromotionNetwork(const CrossPromotionConfig& config)
    : network(config.NetworkKey, config.ServerApiUrl, config.IsDebug), folder(config.LocalPathName()) {}

bool CrossPromotionNetwork::IsSafeAdName(const std::string& adName) {
    if (adName.empty() || adName.size() > 128) return false;
    // The first character must be a letter or digit, so "..", ".cache" and "-x" fail while "a..b"
    // passes. Path separators are outside the set, so a name cannot reach into another folder.
    if (!isNameChar(adName[0]) || adName[0] == '.' || adName[0] == '_' || adName[0] == '-') return false;
    for (char c : adName)
        if (!isNameChar(c)) return false;
    return true;
}

// A "result" of the wrong shape already throws inside AnswerOf; the check here handles the missing
// or null one.
BasicInfo CrossPromotionNetwork::ParseBasicInfo(const std::string& reply) {
    auto answer = GameNetwork::AnswerOf<BasicInfo>(reply);
    if (!answer) throw CrossPromotionError("getBasicInfo has no result");
    return std::move(*answer);
}

std::vector<AdInfo> CrossPromotionNetwork::ParseAdInfos(const std::string& reply,
                                                        const std::filesystem::path& folder) {
    auto answer = GameNetwork::AnswerOf<std::vector<AdInfo>>(reply);
    if (!answer) throw CrossPromotionError("getAdInfos has no result");
    std::vector<AdInfo> kept;
    // A refused creative costs only itself, and the others keep the server's order. An empty array
    // gives an empty list, not an error.
    for (AdInfo& info : *answer) {
        if (!IsSafeAdName(info.adName) || !engine::Files::safeJoin(folder, info.adName)) {
            engine::Log::warning("CrossPromotion drops a creative with an unusable adName");
            continue;
        }
        kept.push_back(std::move(info));
    }
    return kept;
}

engine::Task<BasicInfo> CrossPromotionNetwork::GetBasicInfo(Vastrel::IapProvider iapProvider,
                                                            std::string fromApp, std::string country) {
    Json request = Json::object();
    request["iapProvider"] = Vastrel::Util::IapProviderName(iapProvider);
    request["fromApp"] = fromApp;
    request["country"] = country;
    const std::string reply = co_await network.Send("CrossPromotion/getBasicInfo", request, Timeout);
    co_return ParseBasicInfo(reply);
}

engine::Task<std::vector<AdInfo>> CrossPromotionNetwork::GetAdInfos(std::string userId,
                                                                    Vastrel::IapProvider iapProvider,
                                                                    std::string fromApp,
                                                                    std::string country) {
    Json request = Json::object();
    request["userId"] = userId;
    request["iapProvider"] = Vastrel::Util::IapProviderName(iapProvider);
    request["fromApp"] = fromApp;
    request["country"] = country;
    // Copied before the wait, so the parsing after it uses the coroutine's own locals and not a
    // member of this object.
    const std::filesystem::path where = folder;
    const std::string reply = co_await network.Send("CrossPromotion/getAdInfos", request, Timeout);
    co_return ParseAdInfos(reply, where);
}

}  // namespace Quorrel
