/*
 * Tests sharing through NativeShare, from the screen capture to the share sheet, with both ends
 * replaced. The capture writes a small file instead of a picture, and a ShareRecorder keeps what
 * would have been shown. A static flag marks a share in progress and blocks another until it is
 * cleared. As the work is spread over frames, the tests step the Harness before they look at the
 * result.
 */
#include <gtest/gtest.h>

#include "engine/platform/Files.h"
#include "engine/testing/Harness.h"
#include "foundation/core/NativeShare.h"
#include "foundation/core/Util.h"
#include "sdk/device/ShareSheet.h"

using engine::testing::Harness;
using Vastrel::IapProvider;

namespace {

struct NativeShare : ::testing::Test {
    Harness h{{.scene = ""}};
    std::shared_ptr<sdk::ShareRecorder> sheet = std::make_shared<sdk::ShareRecorder>();
    NativeShare() {
        sdk::ShareSheet::setCurrent(sheet);
        // The flag is static, so a share left unfinished by an earlier test would block the first
        // one here.
        Vastrel::NativeShare::isProcessing = false;
        h.platform().captureToFile = [](const std::filesystem::path& f) {
            return engine::Files::writeAtomic(f, "png");
        };
    }
    ~NativeShare() override {
        sdk::ShareSheet::setCurrent(nullptr);
        // Drops the store override that the link test sets, so that it does not leak into other
        // tests.
        Vastrel::Util::EditorIapProvider.reset();
    }
};

}  // namespace

TEST_F(NativeShare, ASecondTapWhileSharingIsIgnored) {
    Vastrel::NativeShare::Share("Quorrel", "Come and see! Can you solve it? #Quorrel");
    // The second call is dropped, not queued: one entry is recorded, with the text of the first.
    Vastrel::NativeShare::Share("Quorrel", "again");
    // One second is 60 frames, which leaves ten to spare for the capture.
    h.step(70);  // end of frame, then 1 s of game time
    ASSERT_EQ(sheet->shared.size(), 1u);
    const auto& r = sheet->shared[0];
    EXPECT_EQ(r.subject, "Quorrel");
    EXPECT_EQ(r.text, "Come and see! Can you solve it? #Quorrel\n" + r.link);
    EXPECT_EQ(r.imagePath, (h.platform().dataFolder() / "ScreenShot.png").string());
    EXPECT_FALSE(Vastrel::NativeShare::isProcessing);
    Vastrel::NativeShare::Share("Quorrel", "later");
    h.step(70);
    EXPECT_EQ(sheet->shared.size(), 2u);
}

TEST_F(NativeShare, AFailingCaptureClearsTheFlag) {
    h.platform().captureToFile = [](const std::filesystem::path&) { return false; };
    Vastrel::NativeShare::Share("Quorrel", "msg");
    // Three frames are enough here, as a failed capture ends the share without the one-second
    // wait.
    h.step(3);
    EXPECT_FALSE(Vastrel::NativeShare::isProcessing);
    EXPECT_TRUE(sheet->shared.empty());
}

TEST_F(NativeShare, TheLinkFollowsTheStore) {
    const std::vector<std::pair<IapProvider, std::string>> cases = {
        {IapProvider::Apple, "https://apps.apple.com/app/id6470011223"},
        {IapProvider::GP, "https://play.google.com/store/apps/details?id=com.puzzle.quorrel.gp"},
        {IapProvider::Amazon, "https://www.amazon.com/gp/mas/dl/android?p=com.puzzle.quorrel.amazon"},
    };
    for (const auto& [store, link] : cases) {
        Vastrel::Util::EditorIapProvider = store;
        EXPECT_EQ(Vastrel::NativeShare::StoreLink(), link);
    }
}
