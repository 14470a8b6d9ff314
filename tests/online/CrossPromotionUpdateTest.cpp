#include <gtest/gtest.h>

#include "PromotionFixture.h"

using promo::kApi;

namespace {

namespace fs = std::filesystem;

constexpr const char* kFinished = "CrossPromotionUpdateServerInfoFinished";
// Leaves out the two display limits, so that a test can see them fall back to -1.
constexpr const char* kBasic =
    R"({"appInfos":[{"app":"A","googlePlay":"com.a"},{"app":"B","googlePlay":"com.b"}],"clearUIBlockNum":3,"mainUIMaxSameAppNum":2})";

// Even positions become home ads for A, odd ones clear-bar ads for B. For example, {"x.png",
// "y.png"} gives A x.png in MainBlock and B y.png in ClearBlocks. Names go in unescaped, so they
// must not contain quotes or backslashes.
std::string adInfos(const std::vector<std::string>& names) {
    std::string out = "[";
    for (size_t i = 0; i < names.size(); ++i) {
        if (i) out += ",";
        out += R"({"toApp":")" + std::string(i % 2 ? "B" : "A") + R"(","placement":")" +
               (i % 2 ? "ClearBlocks" : "MainBlock") + R"(","adName":")" + names[i] + R"(","eCPM":1.5})";
    }
    return out + "]";
}

class CrossPromotionUpdate : public promo::PromotionTest {};

TEST_F(CrossPromotionUpdate, NoServerShowsNothingUntilTheNextStart) {
    promo::EventSpy events({kFinished});
    update();
    EXPECT_FALSE(client().isUpdateServerInfoFinished);
    EXPECT_EQ(events[kFinished], 0);
    EXPECT_EQ(engine::Log::count("CrossPromotion UpdateServerInfo Fail: ", engine::LogLevel::Error), 1u);
    // Null is fine here because the unfinished update makes the call return before it needs a
    // widget.
    EXPECT_FALSE(client().LoadMainUIAd(nullptr));
    EXPECT_FALSE(client().CanShowClearUIAds());
    EXPECT_FALSE(client().LoadClearUIAds(nullptr));
    // The first request failed, so getAdInfos was not asked for.
    EXPECT_EQ(requested("POST"), std::vector<std::string>{"getBasicInfo"});
}

TEST_F(CrossPromotionUpdate, RequestsCarryTheirMembersInOrderToTheDebugServer) {
    answer("getBasicInfo", kBasic);
    answer("getAdInfos", "[]");
    update();
    ASSERT_EQ(http->requests().size(), 2u);
    EXPECT_EQ(http->requests()[0].url, std::string(kApi) + "/CrossPromotion/getBasicInfo");
    // Bodies are compared as text, so the order of the members matters as well as their values.
    // The second request puts userId in front of the members of the first.
    EXPECT_EQ(ServerStandIn::plainOf(http->requests()[0]),
              R"({"iapProvider":"GP","fromApp":"Quorrel","country":"GB"})");
    EXPECT_EQ(ServerStandIn::plainOf(http->requests()[1]),
              R"({"userId":"user-1","iapProvider":"GP","fromApp":"Quorrel","country":"GB"})");
    EXPECT_EQ(http->requests()[0].timeoutSeconds, 8);
    EXPECT_EQ(client().basicInfo.clearUIMaxCPDisplayNum, -1);
    EXPECT_EQ(client().basicInfo.clearUIMaxAppDisplayNum, -1);
    EXPECT_EQ(client().crossPromotionLogic.clearUIBlockNum, 3);
}

TEST_F(CrossPromotionUpdate, EmptyAdInfosFinishWithNothingToShow) {
    promo::EventSpy events({kFinished, "CrossPromotionMainImpression"});
    answer("getBasicInfo", "{}");
    answer("getAdInfos", "[]");
    update();
    EXPECT_TRUE(client().isUpdateServerInfoFinished);
    EXPECT_EQ(events[kFinished], 1);
    // True says that the update is finished, not that an ad is shown. With no ads there is no
    // impression, and the null widget is not needed.
    EXPECT_TRUE(client().LoadMainUIAd(nullptr));
    EXPECT_EQ(events["CrossPromotionMainImpression"], 0);
    EXPECT_FALSE(client().CanShowClearUIAds());
}

TEST_F(CrossPromotionUpdate, FirstFailingCreativeEndsTheUpdateAndKeepsWhatCameBefore) {
    const std::vector<std::string> names = {"c1.png", "c2.png", "c3.png", "c4.png", "c5.png"};
    answer("getBasicInfo", kBasic);
    answer("getAdInfos", adInfos(names));
    for (const std::string& n : names) serveCreative(n, 200, "bytes of " + n);
    // Replaces the answer set for c3.png in the loop, so the third of five creatives fails.
    serveCreative("c3.png", 404, "");
    promo::EventSpy events({kFinished});
    update();
    EXPECT_FALSE(client().isUpdateServerInfoFinished);
    EXPECT_EQ(events[kFinished], 0);
    // Fetches go in list order and one at a time, so nothing after c3.png was requested. c1.png
    // and c2.png stay on disk and spare the next update their download.
    EXPECT_EQ(requested("GET"), (std::vector<std::string>{"c1.png", "c2.png", "c3.png"}));
    EXPECT_TRUE(fs::exists(folder() / "c1.png"));
    EXPECT_TRUE(fs::exists(folder() / "c2.png"));
    EXPECT_FALSE(fs::exists(folder() / "c3.png"));
    EXPECT_EQ(engine::Log::count("CrossPromotion UpdateServerInfo Fail: Network Get Error",
                                 engine::LogLevel::Error),
              1u);

    // The next start fetches only what is missing.
    serveCreative("c3.png", 200, "now there");
    // Turns a repeated fetch of a cached file into a test failure, which a count of requests alone
    // would not pin to a name.
    http->route("GET", std::string(promo::kRes) + "/android/c1.png", [](const engine::HttpRequest&) {
        ADD_FAILURE() << "c1.png fetched again";
        return engine::HttpResponse::reply(200, "");
    });
    const size_t before = http->requests().size();
    update();
    EXPECT_TRUE(client().isUpdateServerInfoFinished);
    std::vector<std::string> second;
    for (size_t i = before; i < http->requests().size(); ++i) second.push_back(http->requests()[i].url);
    EXPECT_EQ(second.size(), 5u) << "two POSTs and the three missing creatives";
    EXPECT_EQ(events[kFinished], 1);

    // With every creative cached only the two requests go out.
    const size_t third = http->requests().size();
    update();
    EXPECT_EQ(http->requests().size() - third, 2u);
    // Three updates of two POSTs each make 6; caching creatives does not spare these.
    EXPECT_EQ(requested("POST").size(), 6u);
}

TEST_F(CrossPromotionUpdate, UnusableCreativeNamesAreDroppedAndNothingIsWrittenOutside) {
    answer("getBasicInfo", kBasic);
    answer("getAdInfos",
           R"([{"toApp":"A","placement":"MainBlock","adName":"../../PlayerData","eCPM":9},
               {"toApp":"A","placement":"MainBlock","adName":".hidden","eCPM":9},
               {"toApp":"A","placement":"MainBlock","adName":"ok name.png","eCPM":9},
               {"toApp":"B","placement":"MainBlock","adName":"b-1_v2.png","eCPM":1}])");
    serveCreative("b-1_v2.png", 200, "fine");
    http->route("GET", std::string(promo::kRes) + "/android/..%2F..%2FPlayerData",
                [](const engine::HttpRequest&) {
                    ADD_FAILURE() << "fetched the unusable name";
                    return engine::HttpResponse::reply(200, "evil");
                });
    const auto playerData = h.dataFolder() / "PlayerData";
    // PlayerData may exist in the data folder for other reasons, so its presence is compared
    // before and after instead of being ruled out.
    const bool hadPlayerData = fs::exists(playerData);
    update();
    EXPECT_TRUE(client().isUpdateServerInfoFinished);
    // An unusable name drops only its own ad, with one warning each, and the update still
    // finishes.
    ASSERT_EQ(client().adInfos.size(), 1u);
    EXPECT_EQ(client().adInfos[0].adName, "b-1_v2.png");
    EXPECT_EQ(requested("GET"), std::vector<std::string>{"b-1_v2.png"});
    EXPECT_EQ(fs::exists(playerData), hadPlayerData);
    EXPECT_EQ(engine::Log::count("CrossPromotion drops a creative", engine::LogLevel::Warning), 3u);
}

TEST_F(CrossPromotionUpdate, ANewerUpdateSupersedesOneStillRunning) {
    promo::EventSpy events({kFinished});
    answer("getBasicInfo", kBasic);
    answer("getAdInfos", "[]");
    // Both are started before a frame runs. The first sends one POST, sees after its answer that a
    // newer update has begun, and ends without an event; the second sends its two. That makes 3
    // POSTs and one finished event.
    auto first = client().UpdateServerInfo();
    auto second = client().UpdateServerInfo();
    ASSERT_TRUE(finish(h, first));
    ASSERT_TRUE(finish(h, second));
    EXPECT_TRUE(client().isUpdateServerInfoFinished);
    EXPECT_EQ(events[kFinished], 1);
    EXPECT_EQ(requested("POST").size(), 3u) << "the superseded update stops after its first answer";
}

}  // namespace
