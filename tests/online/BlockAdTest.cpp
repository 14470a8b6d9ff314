/*
 * Follows a promotion creative from a file on disk to a block on screen and on to a tap. Tests
 * write bytes with place(), load them through client().adLoader, and show them in a BlockAdWidget
 * on the home screen or in the clear bar. No update runs here, so adInfos, basicInfo and the
 * limits in crossPromotionLogic are filled by hand before an ad is asked for. Loading takes
 * frames: run finish(), h.runUntil() or h.step() before looking at a result.
 */
#include <gtest/gtest.h>

#include "PromotionFixture.h"
#include "engine/res/Resources.h"
#include "engine/ui/Image.h"
#include "online/CreativeImage.h"
#include "online/CreativePlayer.h"
#include "sdk/storepage/StorePageSimulation.h"

using promo::ad;
using Quorrel::AdInfo;
using Quorrel::BlockAdWidget;

namespace {

namespace fs = std::filesystem;

class BlockAds : public promo::PromotionTest {
  protected:
    void SetUp() override {
        PromotionTest::SetUp();
        fs::create_directories(folder());
        // Stands in for a completed update. While this flag is false, as after a failed update,
        // LoadMainUIAd and LoadClearUIAds return false and no block would load.
        client().isUpdateServerInfoFinished = true;
    }
    // The current store page and the editor's store choice are global, so they are undone here, or
    // the next test would inherit them.
    void TearDown() override {
        sdk::StorePage::setCurrent(nullptr);
        Vastrel::Util::EditorIapProvider.reset();
        PromotionTest::TearDown();
    }
    // Binary mode keeps the image bytes as they are on platforms that translate line ends. The
    // temporary stream closes at the end of the statement, so the file is complete before a load
    // can start.
    void place(const std::string& adName, const std::string& bytes) {
        std::ofstream(folder() / adName, std::ios::binary) << bytes;
    }
    BlockAdWidget* block(engine::Node* parent = nullptr) {
        engine::Node* n = engine::Resources::current().instantiate("UI/Widgets/BlockAdWidget", parent);
        return n->get<BlockAdWidget>();
    }
    // Uses EXPECT because an ASSERT cannot be used in a function that returns a value. The
    // reference may point to nothing when the creative is unusable, so callers go through
    // tryGet().
    engine::Ref<engine::Node> load(const std::string& adName) {
        auto task = client().adLoader.LoadAd(adName);
        EXPECT_TRUE(finish(h, task));
        return task.result();
    }
    std::shared_ptr<sdk::StorePageSimulation> page = sdk::StorePageSimulation::install();
};

TEST_F(BlockAds, TwoRequestsDuringOneLoadReadTheFileOnceAndGetTheirOwnInstances) {
    place("x.png", promo::fixture("creative_4frames.png"));
    // Both requests are made before a frame runs, so the second finds the first still loading. The
    // set of loading names then holds one entry, and it must be empty again once both are
    // answered.
    auto first = client().adLoader.LoadAd("x.png");
    auto second = client().adLoader.LoadAd("x.png");
    EXPECT_EQ(client().adLoader.loadingAdNames, std::set<std::string>{"x.png"});
    ASSERT_TRUE(finish(h, first));
    ASSERT_TRUE(finish(h, second));
    engine::Node* a = first.result().tryGet();
    engine::Node* b = second.result().tryGet();
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);
    EXPECT_TRUE(client().adLoader.loadingAdNames.empty());
    // The sheet is 400 pixels wide and holds four frames, so one frame, and with it the node, is
    // 400 / 4 = 100 wide.
    EXPECT_EQ(a->size(), (engine::Vec2{100, 50}));
    ASSERT_EQ(a->get<Quorrel::CreativePlayer>()->frames.size(), 4u);
    EXPECT_NE(engine::Resources::current().sprite(a->get<engine::Image>()->sprite), nullptr);

    // The frames move on unscaled time, eight a second.
    const std::string start = a->get<engine::Image>()->sprite;
    // At eight a second a frame lasts 0.125 s and the cycle of four 0.5 s. The steps have to end
    // on another frame than the first for the names to differ.
    h.step(8);
    EXPECT_NE(a->get<engine::Image>()->sprite, start);

    // With the file gone, a further load can only succeed from what is held in memory.
    fs::remove(folder() / "x.png");
    EXPECT_TRUE(load("x.png").tryGet()) << "the template stays loaded";
}

TEST_F(BlockAds, UnusableFilesGiveNothingToEveryRequest) {
    // The bytes open with a genuine PNG signature, so it is the content after it that makes the
    // file unusable.
    place("bad.png", "\x89PNG\r\n\x1a\nnot really");
    auto first = client().adLoader.LoadAd("bad.png");
    auto second = client().adLoader.LoadAd("bad.png");
    ASSERT_TRUE(finish(h, first));
    ASSERT_TRUE(finish(h, second));
    EXPECT_FALSE(first.result().tryGet());
    EXPECT_FALSE(second.result().tryGet());
    // A good image now lies under the same name, yet the load still gives nothing, because the
    // failure is remembered by name. Three requests for bad.png lead to a single warning.
    place("bad.png", promo::fixture("creative_1frame.png"));
    EXPECT_FALSE(load("bad.png").tryGet()) << "a failed creative stays failed for the process";
    EXPECT_EQ(engine::Log::count("CrossPromotion AdLoader cannot use bad.png", engine::LogLevel::Warning),
              1u);
    EXPECT_FALSE(load("absent.png").tryGet());
}

TEST_F(BlockAds, CreativeHeaderIsCheckedBeforeDecoding) {
    struct Case {
        std::string what;
        std::string bytes;
        bool usable;
    };
    const std::string good = promo::fixture("creative_4frames.png");
    std::string wide = good;
    // A PNG has 8 signature bytes, then 4 of length and 4 of chunk type, so the big-endian width
    // sits at offsets 16 to 19. 0x00001004 is 4100.
    wide[16] = 0, wide[17] = 0, wide[18] = 0x10, wide[19] = 0x04;  // 4100 pixels wide
    std::string sixFrames = good;
    // The offset 7 steps over the six letters of the keyword and one separator byte to reach the
    // digit. 400 / 6 leaves 4 pixels over, so the frames would not be equally wide.
    sixFrames.replace(sixFrames.find("frames") + 7, 1, "6");  // 400 pixels do not split in six
    // The cut at 60 bytes comes after the signature and header chunk, which take 33, so the
    // dimensions can still be read but the rest is gone. In the last case six foreign bytes push
    // an otherwise good image away from offset 0.
    for (const Case& c : {Case{"good", good, true}, Case{"cut", good.substr(0, 60), false},
                          Case{"wide", wide, false}, Case{"uneven frames", sixFrames, false},
                          Case{"too large", good + std::string(2 * 1024 * 1024, '\0'), false},
                          Case{"no signature", "GIF89a" + good, false}}) {
        std::string problem;
        const auto image = Quorrel::CreativeImage::Check(c.bytes, &problem);
        EXPECT_EQ(image.has_value(), c.usable) << c.what << ": " << problem;
    }
    EXPECT_EQ(Quorrel::CreativeImage::Check(good)->frames, 4);
    EXPECT_EQ(Quorrel::CreativeImage::Check(promo::fixture("creative_1frame.png"))->frames, 1);
}

TEST_F(BlockAds, HomeBlockCountsItsImpressionBeforeTheCreativeShowsAndReplacesTheOld) {
    place("a.png", promo::fixture("creative_4frames.png"));
    place("b.png", promo::fixture("creative_1frame.png"));
    client().basicInfo.appInfos = {{"A", "1", "com.a", "amz.a"}};
    client().crossPromotionLogic.Init(100, 8, 0, 0);
    promo::EventSpy events({"CrossPromotionMainImpression"});
    BlockAdWidget* widget = block();
    // The block starts inactive, to show that loading does not rely on it being active already.
    widget->node()->setActive(false);

    client().adInfos = {ad("A", "MainBlock", "a.png", 1)};
    EXPECT_TRUE(client().LoadMainUIAd(widget));
    // No frame has run since the call, so the impression is counted by LoadMainUIAd itself and not
    // when the creative appears.
    EXPECT_EQ(events["CrossPromotionMainImpression"], 1);
    EXPECT_FALSE(widget->isShowActive);
    ASSERT_TRUE(h.runUntil([&] { return widget->isShowActive; }, 1));
    ASSERT_EQ(widget->AdObj->childCount(), 1u);
    // A reference instead of a raw pointer, since the node is destroyed by the next load and
    // alive() must still be askable.
    engine::Ref<engine::Node> old = widget->AdObj->child(0);

    client().adInfos = {ad("B", "MainBlock", "b.png", 1)};
    EXPECT_TRUE(client().LoadMainUIAd(widget));
    // isShowActive is already true from the first creative and would end the wait at once, so the
    // change of adName is awaited.
    ASSERT_TRUE(h.runUntil([&] { return widget->adInfo.adName == "b.png"; }, 1));
    EXPECT_FALSE(old.alive());
    ASSERT_EQ(widget->AdObj->childCount(), 1u);
    EXPECT_EQ(widget->AdObj->child(0)->name(), "b.png");
    EXPECT_FALSE(widget->appInfo.has_value()) << "B is not in the catalogue";

    // A creative deleted after its download: hidden, yet counted.
    client().adInfos = {ad("A", "MainBlock", "gone.png", 1)};
    EXPECT_TRUE(client().LoadMainUIAd(widget));
    h.step(3);
    EXPECT_FALSE(widget->isShowActive);
    EXPECT_EQ(events["CrossPromotionMainImpression"], 3);
}

TEST_F(BlockAds, BarHoldsOneBlockPerCreativeAndWidensPastItsParent) {
    for (const char* n : {"a.png", "b.png", "c.png"}) place(n, promo::fixture("creative_1frame.png"));
    client().adInfos = {ad("A", "ClearBlocks", "a.png", 1), ad("B", "ClearBlocks", "b.png", 2),
                        ad("C", "ClearBlocks", "c.png", 3)};
    client().crossPromotionLogic.Init(3, 8, 0, 0);
    promo::EventSpy events({"CrossPromotionClearImpression"});
    // Three blocks of 100 need 300, and the bar comes to 360 with the room it adds. A parent of
    // 250 is narrower, so the bar grows past it to 360; a parent of 400 is wider, so the bar takes
    // 400.
    for (const auto& [parentWidth, barWidth] : {std::pair{250.f, 360.f}, std::pair{400.f, 400.f}}) {
        engine::Node* parent = engine::Node::create("Panel");
        parent->setSizeDelta({parentWidth, 200});
        engine::Node* bar = engine::Node::create("Bar", parent);
        // The bar starts with one block, whose size the others share. LoadClearUIAds brings the
        // number to one per chosen creative, here three although the limit is eight.
        block(bar)->node()->setSizeDelta({100, 80});
        EXPECT_TRUE(client().LoadClearUIAds(bar));
        EXPECT_FLOAT_EQ(bar->size().x, barWidth);
        EXPECT_EQ(bar->childCount(), 3u);
        ASSERT_TRUE(h.runUntil(
            [&] {
                for (size_t i = 0; i < 3; ++i)
                    if (!bar->child(i)->get<BlockAdWidget>()->isShowActive) return false;
                return true;
            },
            1));
        EXPECT_EQ(bar->child(2)->get<BlockAdWidget>()->clearPos, 2);
    }
    // Impressions count bars, not blocks: two bars of three blocks give 2. The number per game
    // also rises once a bar, so B stands at 2.
    EXPECT_EQ(events["CrossPromotionClearImpression"], 2);
    EXPECT_EQ(client().crossPromotionLogic.data.getClearUIAppDisplayNum("B"), 2);
    EXPECT_EQ(client().crossPromotionLogic.clearCurrentCPDiplayNum, 2);
}

TEST_F(BlockAds, TapOpensTheStorePageOfTheRunningBuildAndReportsTheClick) {
    promo::EventSpy events({"CrossPromotionMainClick", "CrossPromotionClearClick"});
    BlockAdWidget* widget = block();
    widget->appInfo = Quorrel::AppInfo{"A", "6470", "com.a", ""};
    widget->adInfo = ad("A", "ClearBlocks", "a.png", 1);
    widget->placementType = Quorrel::PlacementType::ClearBlocks;
    widget->clearPos = 1;
    struct Case {
        Vastrel::IapProvider store;
        std::string call;
        int clicks;
    };
    // The click count runs on across the cases. Google Play opens the page and counts 1. Apple
    // counts 2 without a call on this simulated page. Amazon has an empty id in appInfo, so it
    // logs the error and the count stays at 2.
    for (const Case& c :
         {Case{Vastrel::IapProvider::GP, "openGPStore(com.a)", 1}, Case{Vastrel::IapProvider::Apple, "", 2},
          Case{Vastrel::IapProvider::Amazon, "", 2}}) {
        page->calls.clear();
        Vastrel::Util::EditorIapProvider = c.store;
        widget->OnSelect();
        EXPECT_EQ(page->calls.empty() ? "" : page->calls[0].method + "(" + page->calls[0].argument + ")",
                  c.call);
        EXPECT_EQ(events["CrossPromotionClearClick"], c.clicks);
    }
    EXPECT_EQ(engine::Log::count("BlockAdWidget OnSelect Should find appId for A", engine::LogLevel::Error),
              1u);
    // Without an appInfo no store has an id, so a tap on the home block raises no click and logs
    // the error a second time.
    widget->placementType = Quorrel::PlacementType::MainBlock;
    widget->appInfo.reset();
    Vastrel::Util::EditorIapProvider = Vastrel::IapProvider::GP;
    widget->OnSelect();
    EXPECT_EQ(events["CrossPromotionMainClick"], 0);
    EXPECT_EQ(engine::Log::count("BlockAdWidget OnSelect Should find appId for A", engine::LogLevel::Error),
              2u);
}

}  // namespace
