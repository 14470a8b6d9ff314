/*
 * Answers two promotion routes from fixed JSON tables and reads the creative files out of a
 * folder. `answer` checks the request's members and returns a table as it stands; the members do
 * not change the content. `file` works apart from the routes, turning a request path into a path
 * below the folder. The tables are built once and not altered afterwards, so the class holds no
 * state but the folder.
 */
#include "tools/gameserver/PromotionCatalogue.h"

#include <set>

#include "engine/net/UrlEscape.h"
#include "engine/platform/Files.h"
#include "tools/gameserver/RequestMembers.h"

namespace Quorrel::GameServer {
namespace {

using nlohmann::json;

// Built on the first call and shared from then on; `answer` returns a copy. Inner braces made up
// of name and value pairs become JSON objects.
const json& basicInfo() {
    static const json info = {
        {"appInfos", json::array({
                         {{"app", "MapleMerge"},
                          {"apple", "6470100001"},
                          {"googlePlay", "org.example.maplemerge"},
                          {"amazon", "B0MAPLEMRG"}},
                         {{"app", "HarborHex"},
                          {"apple", "6470100002"},
                          {"googlePlay", "org.example.harborhex"},
                          {"amazon", "B0HARBORHX"}},
                         {{"app", "LumenLinks"},
                          {"apple", "6470100003"},
                          {"googlePlay", "org.example.lumenlinks"},
                          {"amazon", ""}},
                     })},
        {"clearUIBlockNum", 3},
        {"mainUIMaxSameAppNum", 3},
        {"clearUIMaxCPDisplayNum", 20},
        {"clearUIMaxAppDisplayNum", 100},
    };
    return info;
}

// The order here is the order of the reply and of `adNames`. Each `toApp` repeats an `app` name
// from `basicInfo`, so a renamed game must be changed in both tables. Entries with an eCPM of 0
// are sent like the others.
const json& adInfos() {
    static const json infos = json::array({
        {{"toApp", "MapleMerge"}, {"placement", "MainBlock"}, {"adName", "maple_main.png"}, {"eCPM", 2.5}},
        {{"toApp", "HarborHex"}, {"placement", "MainBlock"}, {"adName", "harbor_main.png"}, {"eCPM", 1.8}},
        {{"toApp", "HarborHex"},
         {"placement", "MainBlock"},
         {"adName", "harbor_main_night.png"},
         {"eCPM", 1.2}},
        {{"toApp", "LumenLinks"}, {"placement", "MainBlock"}, {"adName", "lumen_main.png"}, {"eCPM", 0}},
        {{"toApp", "MapleMerge"}, {"placement", "ClearBlocks"}, {"adName", "maple_clear.png"}, {"eCPM", 2.0}},
        {{"toApp", "HarborHex"}, {"placement", "ClearBlocks"}, {"adName", "harbor_clear.png"}, {"eCPM", 1.5}},
        {{"toApp", "LumenLinks"}, {"placement", "ClearBlocks"}, {"adName", "lumen_clear.png"}, {"eCPM", 0.9}},
    });
    return infos;
}

// Throws RequestError on the first member that does not fit. Store names must match exactly, so
// "apple" is refused.
void checkCommon(const json& request) {
    static const std::set<std::string> stores = {"Apple", "GP", "Amazon"};
    if (!stores.count(RequestMembers::text(request, "iapProvider", 16)))
        throw RequestError("member iapProvider must be Apple, GP or Amazon");
    // Called only for their checks: both members must be strings within the limit, but may be
    // empty, and their values are dropped.
    RequestMembers::text(request, "fromApp", 64);
    RequestMembers::text(request, "country", 8);
}

}  // namespace

PromotionCatalogue::PromotionCatalogue(std::filesystem::path creatives) : folder(std::move(creatives)) {}

// The same two names stand in `routeNames` and one of them in `answer`; a new route has to be
// added in all three.
bool PromotionCatalogue::hasRoute(const std::string& route) const {
    return route == "CrossPromotion/getBasicInfo" || route == "CrossPromotion/getAdInfos";
}

std::vector<std::string> PromotionCatalogue::routeNames() const {
    return {"CrossPromotion/getBasicInfo", "CrossPromotion/getAdInfos"};
}

// Any route other than getAdInfos gets the basic info, so callers must ask `hasRoute` first, as
// RequestEndpoint::handle does.
json PromotionCatalogue::answer(const std::string& route, const json& request, std::int64_t /*nowMs*/) {
    if (route == "CrossPromotion/getAdInfos") {
        RequestMembers::text(request, "userId", 128);
        checkCommon(request);
        return adInfos();
    }
    checkCommon(request);
    return basicInfo();
}

// One name per entry, so a creative listed twice would appear twice.
std::vector<std::string> PromotionCatalogue::adNames() const {
    std::vector<std::string> names;
    for (const auto& info : adInfos()) names.push_back(info["adName"].get<std::string>());
    return names;
}

std::optional<std::string> PromotionCatalogue::file(const std::string& path) const {
    const std::string prefix = FilePrefix;
    // A path shorter than the prefix compares unequal here, so the substr below always starts
    // within the path.
    if (path.compare(0, prefix.size(), prefix) != 0) return std::nullopt;
    // Unescape first, then join: safeJoin has to judge the name in its decoded form, where "%2F"
    // has already become a slash.
    const auto at = engine::Files::safeJoin(folder, engine::unescapeUrlComponent(path.substr(prefix.size())));
    return at ? engine::Files::read(*at) : std::nullopt;
}

}  // namespace Quorrel::GameServer
