#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/testing/Harness.h"
#include "foundation/core/NativeShare.h"
#include "foundation/core/Util.h"
#include "sdk/device/ShareSheet.h"

using engine::testing::Harness;
using Vastrel::IapProvider;
using Vastrel::NativeShare;

namespace {

struct ShareFixture : ::testing::Test {
    Harness h{{.scene = ""}};
    std::shared_ptr<sdk::ShareRecorder> sheet = std::make_shared<sdk::ShareRecorder>();
    ShareFixture() {
        sdk::ShareSheet::setCurrent(sheet);
        NativeShare::isProcessing = false;
        h.platform().captureToFile = [](const std::filesystem::path& f) {
            return engine::Files::writeAtomic(f, "png");
        };
    }
    ~ShareFixture() override {
        sdk::ShareSheet::setCurrent(nullptr);
        Vastrel::Util::EditorIapProvider.reset();
    }
};

}  // namespace

TEST_F(ShareFixture, ASecondTapWhileSharingIsIgnored) {
    NativeShare::Share("Quorrel", "Come and see! Can you solve it? #Quorrel");
    NativeShare::Share("Quorrel", "again");
    h.step(70);  // end of frame, then 1 s of game time
    ASSERT_EQ(sheet->shared.size(), 1u);
    const auto& r = sheet->shared[0];
    EXPECT_EQ(r.subject, "Quorrel");
    EXPECT_EQ(r.text, "Come and see! Can you solve it? #Quorrel\n" + r.link);
    EXPECT_EQ(r.imagePath, (h.platform().dataFolder() / "ScreenShot.png").string());
    EXPECT_FALSE(NativeShare::isProcessing);
    NativeShare::Share("Quorrel", "later");
    h.step(70);
    EXPECT_EQ(sheet->shared.size(), 2u);
}

TEST_F(ShareFixture, AFailingCaptureClearsTheFlag) {
    h.platform().captureToFile = [](const std::filesystem::path&) { return false; };
    NativeShare::Share("Quorrel", "msg");
    h.step(3);
    EXPECT_FALSE(NativeShare::isProcessing);
    EXPECT_TRUE(sheet->shared.empty());
}

TEST_F(ShareFixture, TheLinkFollowsTheStore) {
    const std::vector<std::pair<IapProvider, std::string>> cases = {
        {IapProvider::Apple, "https://apps.apple.com/app/id6470011223"},
        {IapProvider::GP, "https://play.google.com/store/apps/details?id=com.puzzle.quorrel.gp"},
        {IapProvider::Amazon, "https://www.amazon.com/gp/mas/dl/android?p=com.puzzle.quorrel.amazon"},
    };
    for (const auto& [store, link] : cases) {
        Vastrel::Util::EditorIapProvider = store;
        EXPECT_EQ(NativeShare::StoreLink(), link);
    }
}
