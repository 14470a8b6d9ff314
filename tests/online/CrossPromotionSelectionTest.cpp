/*
 * Checks how CrossPromotionLogic chooses which games to promote, using lists of ads made by hand.
 * Init sets four limits: shows per game on the home block before weight alone decides, blocks in a
 * bar, bars per update, and bars per game. SelectMainUIAdInfo counts its own picks, whereas a bar
 * counts only once its ads are passed to addClearUIDisplayNum. The draw is random, so tests repeat
 * it and check what must hold for any outcome.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "PromotionFixture.h"
#include "online/CrossPromotionLogic.h"

using promo::ad;
using Quorrel::AdInfo;
using Quorrel::CrossPromotionLogic;

namespace {

class CrossPromotionSelection : public promo::PromotionTest {
  protected:
    CrossPromotionLogic& logic() { return client().crossPromotionLogic; }
    static std::vector<std::string> games(const std::vector<AdInfo>& ads) {
        std::vector<std::string> out;
        for (const AdInfo& a : ads) out.push_back(a.toApp);
        return out;
    }
};

TEST_F(CrossPromotionSelection, WeightsRoundHalfEvenInSinglePrecisionAndStayInBounds) {
    struct Case {
        float eCPM;
        float factor;
        int weight;
    };
    const float inf = std::numeric_limits<float>::infinity();
    // The weight is eCPM x factor x 1000, rounded. 0.0125 gives 12.5 and goes to the even 12;
    // 0.0135 gives 13.5 and goes to 14. In double precision 0.0125f would come out just above 12.5
    // and round to 13. A huge finite value is capped at MaxWeight, but infinity, NaN and negative
    // values weigh 0.
    for (const Case& c : {Case{0.0125f, 1, 12}, Case{0.0135f, 1, 14}, Case{2.5f, 1, 2500},
                          Case{0.5f, 100, 50000}, Case{1e30f, 1, CrossPromotionLogic::MaxWeight},
                          Case{inf, 1, 0}, Case{-1, 1, 0}, Case{std::nanf(""), 1, 0}, Case{3, 0, 0}})
        EXPECT_EQ(CrossPromotionLogic::Weight(c.eCPM, c.factor), c.weight) << c.eCPM << " x " << c.factor;
}

TEST_F(CrossPromotionSelection, NineHomePicksShowEachOfThreeGamesThreeTimes) {
    // The fourth ad belongs to the clear bar and must not give C a further chance on the home
    // block.
    const std::vector<AdInfo> ads = {ad("A", "MainBlock", "a", 1), ad("B", "MainBlock", "b", 5),
                                     ad("C", "MainBlock", "c", 20), ad("C", "ClearBlocks", "c2", 1)};
    logic().Init(3, 2, 0, 0);
    std::map<std::string, int> shown;
    // With a limit of three, a game that has had its three shows gives way to those that have not.
    // Nine picks therefore come out as 3 + 3 + 3, though the weights are 1000, 5000 and 20000.
    for (int i = 0; i < 9; ++i) ++shown[logic().SelectMainUIAdInfo(ads)->toApp];
    EXPECT_EQ(shown, (std::map<std::string, int>{{"A", 3}, {"B", 3}, {"C", 3}}));
    // From then on every game competes by weight alone, and the counts are kept over an update.
    logic().Init(3, 2, 0, 0);
    for (int i = 0; i < 6; ++i) ++shown[logic().SelectMainUIAdInfo(ads)->toApp];
    EXPECT_GT(shown["C"], 3);
    EXPECT_EQ(shown["A"] + shown["B"] + shown["C"], 15);
}

TEST_F(CrossPromotionSelection, WeightlessGamesComeLastAndAreShownOnlyWhenAllWeighNothing) {
    // 0.001 becomes a weight of 1, the smallest that still beats 0, so even B has to come before
    // Zero in each draw.
    const std::vector<AdInfo> ads = {ad("Zero", "ClearBlocks", "z", 0), ad("B", "ClearBlocks", "b", 0.001f),
                                     ad("C", "ClearBlocks", "c", 7), ad("D", "Elsewhere", "d", 9)};
    logic().Init(3, 8, 0, 0);
    for (int i = 0; i < 20; ++i) {
        const auto order = games(logic().SelectClearUIAdInfos(ads));
        ASSERT_EQ(order.size(), 3u) << "an unknown placement is neither";
        EXPECT_EQ(order.back(), "Zero");
    }
    // With no other candidate a game of weight 0 is still chosen, so the home block is not left
    // empty.
    EXPECT_EQ(logic().SelectMainUIAdInfo({ad("Zero", "MainBlock", "z", 0)})->toApp, "Zero");
    EXPECT_TRUE(logic().SelectAdInfos({}, Quorrel::PlacementType::MainBlock).empty());
}

TEST_F(CrossPromotionSelection, OutlandishValuesNeverBreakTheDraw) {
    // 1e38 is finite, but times 1000 it leaves the range of a float; such ads must still lead and
    // not fall to 0. Six ads give five entries because Two has two creatives and a game appears
    // once in a bar.
    const std::vector<AdInfo> ads = {ad("Huge", "ClearBlocks", "h", 1e38f),
                                     ad("Neg", "ClearBlocks", "n", -5),
                                     ad("NaN", "ClearBlocks", "x", std::nanf("")),
                                     ad("Inf", "ClearBlocks", "i", std::numeric_limits<float>::infinity()),
                                     ad("Two", "ClearBlocks", "t1", 1e38f),
                                     ad("Two", "ClearBlocks", "t2", 1e38f)};
    logic().Init(3, 8, 0, 0);
    for (int i = 0; i < 10; ++i) {
        const auto order = games(logic().SelectClearUIAdInfos(ads));
        ASSERT_EQ(order.size(), 5u);
        EXPECT_TRUE(order[0] == "Huge" || order[0] == "Two");
        EXPECT_TRUE(order[1] == "Huge" || order[1] == "Two");
    }
}

TEST_F(CrossPromotionSelection, SavedLevelClearCapsWeighInBothPlacements) {
    const std::vector<AdInfo> ads = {ad("A", "ClearBlocks", "a", 50), ad("B", "ClearBlocks", "b", 0.1f),
                                     ad("A", "MainBlock", "am", 50), ad("B", "MainBlock", "bm", 0.1f)};
    // The 2 at the end caps the bars per game. Once A has been in two, its weight drops to nothing
    // in both placements, so B leads at 0.1 against 50. The home limit of 100 is out of reach in
    // ten picks.
    logic().Init(100, 8, 0, 2);
    logic().addClearUIDisplayNum({ads[0]});
    logic().addClearUIDisplayNum({ads[0]});
    EXPECT_EQ(logic().data.getClearUIAppDisplayNum("A"), 2);
    for (int i = 0; i < 10; ++i) {
        EXPECT_EQ(games(logic().SelectClearUIAdInfos(ads)), (std::vector<std::string>{"B", "A"}));
        EXPECT_EQ(logic().SelectMainUIAdInfo(ads)->toApp, "B");
    }
    // Saved: a fresh load knows both counts.
    logic().addClearUIDisplayNum({ads[1]});
    logic().addClearUIDisplayNum({ads[1]});
    logic().Init(100, 8, 0, 2);
    EXPECT_EQ(logic().data.getClearUIAppDisplayNum("B"), 2);
    // With both games at the cap the bar stays away altogether, while the home block falls back to
    // a weightless game.
    EXPECT_TRUE(logic().SelectClearUIAdInfos(ads).empty());
    EXPECT_TRUE(logic().SelectMainUIAdInfo(ads).has_value()) << "the home block still has a game";
}

TEST_F(CrossPromotionSelection, BarLimitsCountBarsAndBlocks) {
    std::vector<AdInfo> ads;
    for (const char* g : {"A", "B", "C", "D", "E"}) ads.push_back(ad(g, "ClearBlocks", g, 1));
    // Two blocks a bar, three bars, and -1 for no cap per game. Five games are on offer, so it is
    // the limit that makes each bar two long.
    logic().Init(3, 2, 3, -1);
    for (int bar = 0; bar < 3; ++bar) {
        const auto chosen = logic().SelectClearUIAdInfos(ads);
        EXPECT_EQ(chosen.size(), 2u);
        logic().addClearUIDisplayNum(chosen);
    }
    EXPECT_TRUE(logic().SelectClearUIAdInfos(ads).empty()) << "no fourth bar";
    // Init starts the count of bars again, unlike the saved counts per game.
    logic().Init(3, 2, 3, -1);
    EXPECT_EQ(logic().SelectClearUIAdInfos(ads).size(), 2u) << "a new update allows bars again";
    logic().Init(3, 0, 0, 0);
    EXPECT_TRUE(logic().SelectClearUIAdInfos(ads).empty()) << "a bar of no blocks";
}

}  // namespace
