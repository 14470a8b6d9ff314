/*
 * Checks the bar of promotion blocks on the level-clear screen. SetUp fills the shared
 * CrossPromotion instance with three ads and puts their pictures on disk; ShowBlockAd then shows
 * them in the bar and counts the display. A repeated call leaves a visible bar and the count
 * alone, and a call that finds nothing to show hides the bar.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "level/GameCtrl.h"
#include "level/LevelClearUI.h"
#include "online/CrossPromotion.h"
#include "tests/level/ResultFixture.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"

namespace {

namespace fs = std::filesystem;
using Quorrel::CrossPromotion;
using Quorrel::LevelClearUI;

const std::string kBar = "LevelclearUI/panelCanvasGroup/BlockAdBarObj";

class LevelClearBlockAd : public resulttest::ResultTest {
  protected:
    void SetUp() override {
        ResultTest::SetUp();
        auto& c = CrossPromotion::Instance();
        c.Init(Quorrel::CrossPromotionConfig("u", "Quorrel", true));
        // The folder is asked of the config, so Init has to run first.
        fs::create_directories(c.config.LocalPathName());
        // One picture is copied under three names, the same names the ads below carry in adName.
        for (const char* name : {"maple.png", "harbor.png", "lumen.png"}) {
            std::ifstream in(std::string(QUORREL_TESTS_DIR) + "/online/fixtures/creative_4frames.png",
                             std::ios::binary);
            std::ofstream(c.config.LocalPathName() + "/" + name, std::ios::binary) << in.rdbuf();
        }
        for (auto [game, name] :
             {std::pair{"Maple", "maple.png"}, {"Harbor", "harbor.png"}, {"Lumen", "lumen.png"}}) {
            Quorrel::AdInfo info;
            info.toApp = game;
            info.placement = "ClearBlocks";
            info.adName = name;
            info.eCPM = 1;
            c.adInfos.push_back(info);
        }
        c.crossPromotionLogic.Init(3, 3, 2, 0);
        // Set by hand, because the ads are pushed in above and not fetched.
        c.isUpdateServerInfoFinished = true;
    }
    LevelClearUI* open() {
        player().Level = 12;
        auto& ctrl = Quorrel::GameCtrl::Instance();
        // The level played is one behind the record, as after a win.
        ctrl.PlayingLevelId = 11;
        Quorrel::MatchLevelData data;
        data.Level = 11;
        ctrl.matchLevelData = data;
        auto* screen = dynamic_cast<LevelClearUI*>(Quorrel::UIHelp::Open(Quorrel::UIName::LevelClearUI));
        h->step(3);
        return screen;
    }
    int blocksShown() {
        int n = 0;
        engine::Node* bar = h->find(kBar);
        for (size_t i = 0; i < bar->childCount(); ++i) n += bar->child(i)->activeSelf() ? 1 : 0;
        return n;
    }
};

TEST_F(LevelClearBlockAd, ShowBlockAdFillsTheBarOnceAndHidesItWhenNothingQualifies) {
    LevelClearUI* s = open();
    ASSERT_NE(s, nullptr);
    EXPECT_FALSE(h->find(kBar)->activeSelf());
    EXPECT_TRUE(s->ShowBlockAd());
    EXPECT_TRUE(h->find(kBar)->activeSelf());
    // The blocks may come up after the call has returned, so all three are waited for.
    ASSERT_TRUE(h->runUntil([&] { return blocksShown() == 3; }, 2));
    EXPECT_FLOAT_EQ(h->find(kBar)->localPosition().x, 0);
    // One filling counts as one display, however many blocks it shows.
    EXPECT_EQ(CrossPromotion::Instance().crossPromotionLogic.clearCurrentCPDiplayNum, 1);
    h->step(20);
    h->screenshot(h->shot("LevelClearBlockAd.png"));

    EXPECT_TRUE(s->ShowBlockAd()) << "a bar already shown stays as it is";
    EXPECT_EQ(CrossPromotion::Instance().crossPromotionLogic.clearCurrentCPDiplayNum, 1);

    // With the count at 2 the next call returns false and also takes down the bar still showing.
    CrossPromotion::Instance().crossPromotionLogic.clearCurrentCPDiplayNum = 2;
    EXPECT_FALSE(s->ShowBlockAd());
    EXPECT_FALSE(h->find(kBar)->activeSelf());
}

}  // namespace
