/*
 * Checks PromotionCatalogue from both ends: the answers it builds for the two cross-promotion
 * requests and the files it hands out by URL path. The first test feeds the demo answers through
 * the parser that the game's CrossPromotionNetwork uses, so a creative the game would drop shows
 * up as a size mismatch. The second works on a temporary folder and expects RequestError for bad
 * requests and an empty result for refused paths.
 */
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <set>

#include "online/BasicInfo.h"
#include "online/CrossPromotionNetwork.h"
#include "tools/gameserver/PromotionCatalogue.h"

using Quorrel::GameServer::PromotionCatalogue;
using Quorrel::GameServer::RequestError;

namespace {

namespace fs = std::filesystem;

const nlohmann::json kAsk = {{"iapProvider", "GP"}, {"fromApp", "Quorrel"}, {"country", "GB"}};

TEST(CrossPromotionServer, DemoCatalogueCoversBothPlacementsAndEveryStore) {
    PromotionCatalogue catalogue("/nowhere");
    const auto basic = catalogue.answer("CrossPromotion/getBasicInfo", kAsk, 0);
    nlohmann::json ask = kAsk;
    ask["userId"] = "u1";
    const auto ads = catalogue.answer("CrossPromotion/getAdInfos", ask, 0);
    // ParseAdInfos expects the reply's outer "result" member, so the bare answer is wrapped before
    // parsing.
    const auto infos =
        Quorrel::CrossPromotionNetwork::ParseAdInfos(nlohmann::json{{"result", ads}}.dump(), "/x");
    EXPECT_EQ(infos.size(), ads.size()) << "every demo name is a usable file name";

    std::set<std::string> games, placements;
    std::map<std::string, int> homeCreatives;
    bool weightless = false;
    for (const auto& info : infos) {
        games.insert(info.toApp);
        placements.insert(info.placement);
        if (info.placement == "MainBlock") ++homeCreatives[info.toApp];
        weightless |= info.eCPM == 0;
    }
    EXPECT_EQ(games.size(), 3u);
    EXPECT_EQ(placements, (std::set<std::string>{"MainBlock", "ClearBlocks"}));
    EXPECT_TRUE(weightless);
    // The largest count of MainBlock creatives for one game must be 2, so at least one game has a
    // pair and none has three.
    EXPECT_EQ(std::max_element(homeCreatives.begin(), homeCreatives.end(),
                               [](auto& a, auto& b) { return a.second < b.second; })
                  ->second,
              2);
    for (const auto& app : basic["appInfos"]) EXPECT_FALSE(app["googlePlay"].get<std::string>().empty());
}

TEST(CrossPromotionServer, RefusesBadRequestsAndServesOnlyFilesOfItsFolder) {
    const std::string name = "promo-catalogue-test-" + std::to_string(::getpid());
    const fs::path folder = fs::temp_directory_path() / name;
    // The catalogue gets its folder before that exists, so the file written below can only be
    // found at request time.
    PromotionCatalogue catalogue(folder);
    fs::create_directories(folder);
    std::ofstream(folder / "maple_main.png") << "png";
    nlohmann::json bad = kAsk;
    bad["iapProvider"] = "Steam";
    EXPECT_THROW(catalogue.answer("CrossPromotion/getBasicInfo", bad, 0), RequestError);
    EXPECT_THROW(catalogue.answer("CrossPromotion/getAdInfos", kAsk, 0), RequestError) << "no userId";
    EXPECT_EQ(catalogue.file("/crosspromotion/blockad/android/maple_main.png"), "png");
    // Decoded, this path leads back to the existing maple_main.png, so the refusal comes from the
    // path's form and not from a missing file.
    EXPECT_FALSE(catalogue.file("/crosspromotion/blockad/android/..%2F" + name + "%2Fmaple_main.png"));
    EXPECT_FALSE(catalogue.file("/crosspromotion/blockad/android/absent.png"));
    EXPECT_FALSE(catalogue.file("/other/maple_main.png"));
    fs::remove_all(folder);
}

}  // namespace
