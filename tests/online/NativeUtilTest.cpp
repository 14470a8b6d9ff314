/*
 * Checks how NativeUtil opens rating dialogs and store pages, using a simulated store that records
 * calls and shows panels in the scene. Tests choose the store through an override, call
 * NativeUtil, step the harness so that panels can appear, and tap their buttons. Calls are
 * recorded at once while dialogs need frames, so the two are checked at different moments. The
 * override, the state kept by NativeUtil and the current store page are global and are reset after
 * a test.
 */
#include <gtest/gtest.h>

#include "engine/core/Log.h"
#include "engine/scene/Node.h"
#include "engine/testing/Harness.h"
#include "foundation/core/Util.h"
#include "online/NativeUtil.h"
#include "sdk/storepage/StorePageSimulation.h"
#include "sdk/system/SystemPanelHost.h"

using engine::testing::Harness;
using Vastrel::IapProvider;
using Vastrel::NativeUtil;

namespace {

class NativeUtilBridge : public ::testing::Test {
  protected:
    // Tests count log lines, so lines from before the test must not be in memory.
    void SetUp() override { engine::Log::clearMemory(); }
    void TearDown() override {
        Vastrel::Util::EditorIapProvider.reset();
        NativeUtil::ResetForTest();
        sdk::StorePage::setCurrent(nullptr);
    }
    void onStore(IapProvider store) { Vastrel::Util::EditorIapProvider = store; }
    // Flattens a recorded call to text such as "launchReviewFlow(1)", or "requestReviewFlow()"
    // when the argument is empty.
    std::vector<std::string> calls() const {
        std::vector<std::string> out;
        for (const auto& c : page->calls) out.push_back(c.method + "(" + c.argument + ")");
        return out;
    }
    /// Taps the rating dialog's button once it is open.
    void answerRating(const std::string& button) {
        // A failed assertion leaves this helper only; the calling test goes on with its next line.
        ASSERT_TRUE(h.runUntil([&] { return h.find("SystemPanels/RatingPanel") != nullptr; }, 1));
        ASSERT_TRUE(h.tap("SystemPanels/RatingPanel/" + button));
        // Gives the dialog and the waiting review flow frames to finish after the tap.
        h.step(2);
    }

    Harness h{{.settings = {{"links.appStoreLinkHost", "apps.example.org"}}, .scene = ""}};
    std::shared_ptr<sdk::StorePageSimulation> page = sdk::StorePageSimulation::install();
};

TEST_F(NativeUtilBridge, GooglePlayRatesWithPreparedTicketThenPreparesAgain) {
    onStore(IapProvider::GP);
    // Fetches a ticket ahead of time, so the Rate call below can launch at once; the list checked
    // right after it has the launch without a further step.
    NativeUtil::PrepareRate();
    h.step(2);
    NativeUtil::Rate();
    EXPECT_EQ(calls(), (std::vector<std::string>{"requestReviewFlow()", "launchReviewFlow(1)"}));
    ASSERT_TRUE(h.runUntil([&] { return h.find("SystemPanels/RatingPanel") != nullptr; }, 1));
    // Star4 selects the rating; it is stored once SubmitBtn is tapped below.
    ASSERT_TRUE(h.tap("SystemPanels/RatingPanel/Star4"));
    h.step();
    h.screenshot(h.shot("RatingPanel.png"));
    answerRating("SubmitBtn");
    EXPECT_EQ(page->ratings.size(), 1u);
    EXPECT_EQ(page->ratings[0], 4);
    EXPECT_EQ(h.find("SystemPanels/RatingPanel"), nullptr);

    // The second round launches with ticket 2, so a used ticket is not launched again. Declining
    // adds no rating, which leaves the list at one entry.
    NativeUtil::Rate();
    answerRating("NotNowBtn");
    EXPECT_EQ(calls(), (std::vector<std::string>{"requestReviewFlow()", "launchReviewFlow(1)",
                                                 "requestReviewFlow()", "launchReviewFlow(2)"}));
    EXPECT_EQ(page->ratings.size(), 1u);
    EXPECT_EQ(engine::Log::count("GPRate finish prepare"), 2u);
}

// Rate without a prepared ticket requests one itself. If that fails, an error is logged, no launch
// follows and the "finish prepare" line is absent.
TEST_F(NativeUtilBridge, FailingPreparationLogsAndLaunchesNothing) {
    onStore(IapProvider::GP);
    page->control.prepareError = sdk::ReviewErrorCode::PlayStoreNotFound;
    NativeUtil::Rate();
    h.step(3);
    EXPECT_EQ(calls(), std::vector<std::string>{"requestReviewFlow()"});
    EXPECT_EQ(engine::Log::count("GP _reviewManager.RequestReviewFlow Fail: PlayStoreNotFound",
                                 engine::LogLevel::Error),
              1u);
    EXPECT_EQ(engine::Log::count("GPRate finish prepare"), 0u);

    // The earlier failure does not block a new try: this time the request works and the launch is
    // what fails.
    page->control.prepareError = sdk::ReviewErrorCode::NoError;
    page->control.launchError = sdk::ReviewErrorCode::InternalError;
    NativeUtil::Rate();
    h.step(4);
    EXPECT_EQ(
        engine::Log::count("GP _reviewManager.LaunchReviewFlow Fail: InternalError", engine::LogLevel::Error),
        1u);
}

TEST_F(NativeUtilBridge, StorePagesFollowTheBuild) {
    struct Case {
        IapProvider store;
        std::function<void()> call;
        std::vector<std::string> expected;
        // Empty where no page is expected to open.
        std::string shown;
    };
    // The store decides what an id is worth. GoToStore("123") on Google Play opens this game's
    // page and leaves the id unused, while on Apple the id goes into a link whose host comes from
    // the harness settings. The last two Apple rows expect neither a call nor a page.
    const std::vector<Case> cases = {
        {IapProvider::Amazon,
         [] { NativeUtil::Rate(); },
         {"openAmazonStore()"},
         "Amazon Appstore (this game)"},
        {IapProvider::Amazon,
         [] { NativeUtil::showAppStoreByIdString("B0AMZ"); },
         {"openAmazonStore(B0AMZ)"},
         "Amazon Appstore B0AMZ"},
        {IapProvider::GP,
         [] { NativeUtil::showAppStoreByIdString("com.maker.other"); },
         {"openGPStore(com.maker.other)"},
         "Google Play com.maker.other"},
        {IapProvider::GP, [] { NativeUtil::GoToStore("123"); }, {"openGPStore()"}, "Google Play (this game)"},
        {IapProvider::Apple,
         [] { NativeUtil::GoToStore("6470011223"); },
         {"openLink(itms-apps://apps.example.org/app/id6470011223)"},
         "App Store 6470011223"},
        {IapProvider::Apple, [] { NativeUtil::showAppStoreByIdString("1"); }, {}, ""},
        {IapProvider::Apple, [] { NativeUtil::Rate(); }, {}, ""},
    };
    for (const Case& c : cases) {
        page->calls.clear();
        onStore(c.store);
        c.call();
        EXPECT_EQ(calls(), c.expected) << c.shown;
        h.step(2);
        EXPECT_EQ(page->shownPage(), c.shown);
        if (!c.shown.empty()) {
            // Closes the page before the next row; otherwise the rows that expect no page would
            // still find this one.
            ASSERT_TRUE(h.tap("SystemPanels/StorePagePanel/CloseBtn"));
            h.step();
            EXPECT_EQ(page->shownPage(), "");
        }
    }
}

}  // namespace
