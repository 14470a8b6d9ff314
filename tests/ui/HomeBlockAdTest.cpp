/*
 * Follows a cross-promotion advert on the home screen from hidden block to opened store page. The
 * test fills the CrossPromotion singleton by hand with an app, an advert and its picture file,
 * then opens the home screen and plays the server's answer by setting the flag and triggering the
 * event. A tap must then count one click and show the app's page in the simulated store.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "foundation/analytics/CrossPromotionTrackEvents.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/config/GameConfig.h"
#include "online/CrossPromotion.h"
#include "sdk/storepage/StorePageSimulation.h"
#include "tests/ui/HomeFixture.h"
#include "ui/MainUI.h"
#include "ui/UIHelp.h"

namespace {

namespace fs = std::filesystem;
using Quorrel::CrossPromotion;

const std::string kBlock = "MainUI/pagesPanel/pageView/content/mainPage/BlockAdWidget";

class HomeBlockAd : public hometest::HomeTest {
  protected:
    void TearDown() override {
        sdk::StorePage::setCurrent(nullptr);
        HomeTest::TearDown();
    }
};

TEST_F(HomeBlockAd, BlockFillsWhenTheUpdateArrivesAndATapOpensTheStorePage) {
    auto page = sdk::StorePageSimulation::install();
    auto& c = CrossPromotion::Instance();
    c.Init(Quorrel::CrossPromotionConfig("u", "Quorrel", true));
    // An output stream does not create missing folders, so the folder must exist before the
    // picture is copied into it.
    fs::create_directories(c.config.LocalPathName());
    {
        std::ifstream in(std::string(QUORREL_TESTS_DIR) + "/online/fixtures/creative_4frames.png",
                         std::ios::binary);
        std::ofstream(c.config.LocalPathName() + "/maple.png", std::ios::binary) << in.rdbuf();
    }
    // The advert finds its app by the name "Maple" and its picture by the file name copied above;
    // the store page is then opened with the app's package name.
    c.basicInfo.appInfos = {{"Maple", "647", "org.example.maple", "B0MAPLE"}};
    Quorrel::AdInfo info;
    info.toApp = "Maple";
    info.placement = "MainBlock";
    info.adName = "maple.png";
    info.eCPM = 2;
    c.adInfos = {info};
    c.crossPromotionLogic.Init(3, 3, 0, 0);
    int clicks = 0;
    Vastrel::Track::TrackEventMng::Instance().AddEventListener(
        "CrossPromotionMainClick",
        Vastrel::Track::TrackListener::keyed(this, "clicks", [&clicks](auto&) { ++clicks; }));

    player().Level = Quorrel::GameConfig::CrossPromotion::MainBlockStartLevel();
    Quorrel::UIHelp::Open("MainUI");
    ASSERT_TRUE(ready("MainUI"));
    EXPECT_FALSE(h->find(kBlock)->activeSelf()) << "the server has not answered";

    // The flag is set before the event, so whoever handles the event already sees the update as
    // finished.
    c.isUpdateServerInfoFinished = true;
    Vastrel::CrossPromotionUpdateServerInfoFinishedTrackEvent().Trigger();
    ASSERT_TRUE(h->runUntil([&] { return h->find(kBlock)->activeSelf(); }, 2));
    h->step(10);
    h->screenshot(h->shot("HomeBlockAd.png"));

    ASSERT_TRUE(h->tap(kBlock + "/SelfButton"));
    ASSERT_TRUE(h->runUntil([&] { return h->find("SystemPanels/StorePagePanel") != nullptr; }, 1));
    EXPECT_EQ(page->shownPage(), "Google Play org.example.maple");
    EXPECT_EQ(clicks, 1);
    h->screenshot(h->shot("HomeBlockAdStorePage.png"));
    ASSERT_TRUE(h->tap("SystemPanels/StorePagePanel/CloseBtn"));
    h->step();
    EXPECT_EQ(h->find("SystemPanels/StorePagePanel"), nullptr);
    // The listener holds a reference to the local click counter, so it must go before the test
    // returns. Removal matches the owner and key, which is why an empty callback will do.
    Vastrel::Track::TrackEventMng::Instance().RemoveEventListener(
        "CrossPromotionMainClick", Vastrel::Track::TrackListener::keyed(this, "clicks", [](auto&) {}));
}

}  // namespace
