#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>

#include "ServerStandIn.h"
#include "engine/core/Settings.h"
#include "engine/ui/Button.h"
#include "foundation/clock/DateTime.h"
#include "online/SaveLoadConfirmUI.h"
#include "online/SignInUI.h"
#include "tests/online/SignInFixture.h"
#include "ui/UIHelp.h"

namespace {

using Quorrel::SocialType;

// Calling this before each picture is fine, because create_directories accepts a folder that is
// already there. The path hangs on the working directory of the test run.
std::filesystem::path shots() {
    auto dir = std::filesystem::current_path() / "screenshots" / "cloud";
    std::filesystem::create_directories(dir);
    return dir;
}

/// Signed in, with the game server answered in the process.
class SaveLoadScreens : public signintest::SignInTest {
  protected:
    void SetUp() override {
        SignInTest::SetUp();
        engine::Settings::set("ServerUrl.Test", ServerStandIn::base);
        account().doSignIn(SocialType::Facebook);
        ASSERT_TRUE(pumpUntil([] { return account().checkSignIn(); }));
        // A restart is counted instead of carried out, so a test can go on after a load and see
        // how often it was asked for.
        Quorrel::CloudSaveLogic::RestartApp = [this] { ++restarts; };
    }
    // A node that does not exist counts as not shown, so a false result does not prove that the
    // path is right.
    bool shown(const std::string& path) {
        engine::Node* n = h->find(path);
        return n && n->activeInHierarchy();
    }
    /// Packs the local progress and puts a cloud copy with this summary beside it.
    void withCloud(const std::string& summary) {
        ASSERT_TRUE(cloud().packageLocalData());
        // The copy belongs to the account that SetUp signed in and holds the current local data.
        // Only the summary makes it differ from the local progress.
        cloud().cloudData = Quorrel::SyncSocialAllData{"fb-10001", SocialType::Facebook,
                                                       Quorrel::DataMng::Instance().GetAllData(), summary};
    }

    // Built with the fixture, so the transport is already replaced when SetUp runs, and it is
    // reset when the fixture is destroyed.
    ServerStandIn server;
    int restarts = 0;
};

struct ArrowCase {
    const char* name;
    // JSON text with the level and coins of the cloud copy; null means that no cloud copy is put
    // in place.
    const char* cloudSummary;
    bool saveView;
    // Red marks an incoming value lower than the one it replaces, green a higher one; equal values
    // show neither. The first pair is for the level, the second for the coins.
    bool red, green, coinRed, coinGreen;
};

class ConfirmArrows : public SaveLoadScreens, public ::testing::WithParamInterface<ArrowCase> {};

// The local progress is at level 20 with 500 coins.
TEST_P(ConfirmArrows, ArrowsCompareTheIncomingValuesWithTheOnesTheyReplace) {
    // Saving brings the local values in over the cloud ones, and loading does the reverse. In
    // SaveOverHigherLevelFewerCoins level 20 replaces 30, which gives the red arrow, while 500
    // coins replace 100, which gives the green coin arrow.
    const ArrowCase c = GetParam();
    setWallet(5, 500);
    player().Level = 20;
    player().Save();
    // Both branches pack the local progress, which is why level and wallet are set first.
    if (c.cloudSummary)
        withCloud(c.cloudSummary);
    else
        ASSERT_TRUE(cloud().packageLocalData());
    auto* confirm = dynamic_cast<Quorrel::SaveLoadConfirmUI*>(Quorrel::UIHelp::Open("SaveLoadConfirmUI"));
    ASSERT_TRUE(confirm);
    c.saveView ? confirm->initSaveView() : confirm->initLoadView();
    ASSERT_TRUE(ready("SaveLoadConfirmUI"));
    EXPECT_EQ(shown("SaveLoadConfirmUI/Panel/redArrow"), c.red);
    EXPECT_EQ(shown("SaveLoadConfirmUI/Panel/greenArrow"), c.green);
    EXPECT_EQ(shown("SaveLoadConfirmUI/Panel/coinRedArrow"), c.coinRed);
    EXPECT_EQ(shown("SaveLoadConfirmUI/Panel/coinGreenArrow"), c.coinGreen);
    EXPECT_EQ(text("SaveLoadConfirmUI/Panel/okBtn/okBtnText"), c.saveView ? "Save" : "Load");
    // The level shown is that of the incoming side: 20 from the local progress, or the one in the
    // summary. No row loads without a summary, so that case has no expectation.
    if (c.saveView) {
        EXPECT_EQ(text("SaveLoadConfirmUI/Panel/lvText"), "Lv.20")
            << "the save view shows the local progress";
    } else if (c.cloudSummary) {
        const int cloudLv = Vastrel::Data::Json::parse(c.cloudSummary).at("Lv");
        EXPECT_EQ(text("SaveLoadConfirmUI/Panel/lvText"), "Lv." + std::to_string(cloudLv));
    }
    h->step(20);
    EXPECT_TRUE(h->screenshot(shots() / (std::string("confirm-") + c.name + ".png")));
}

// The same cloud copy is used in both directions, which flips all four arrows. The row name
// becomes part of the test name and of the picture's file name, so it must be unique and use only
// letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Cloud, ConfirmArrows,
    ::testing::Values(ArrowCase{"SaveOverHigherLevelFewerCoins", R"({"ClientVersion":9,"Lv":30,"Coins":100})",
                                true, true, false, false, true},
                      ArrowCase{"LoadHigherLevelFewerCoins", R"({"ClientVersion":9,"Lv":30,"Coins":100})",
                                false, false, true, true, false},
                      ArrowCase{"SaveOverEqual", R"({"ClientVersion":9,"Lv":20,"Coins":500})", true, false,
                                false, false, false},
                      ArrowCase{"LoadEqual", R"({"ClientVersion":9,"Lv":20,"Coins":500})", false, false,
                                false, false, false},
                      ArrowCase{"SaveWithoutCloudSummary", nullptr, true, false, false, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SaveLoadScreens, DoubleTapsRunTheirActionOnce) {
    // SetUp has signed in already; only when signed out does openSaveLoadUI lead to the sign-in
    // window.
    account().signOut();
    cloud().openSaveLoadUI();
    ASSERT_TRUE(ready("SignInUI"));
    EXPECT_FALSE(shown("SignInUI/Panel/appleBtn")) << "Google Play builds offer no Apple sign-in";
    EXPECT_TRUE(h->screenshot(shots() / "sign-in.png"));
    // Both clicks reach the button before the closing screen's blocker could stop the second.
    auto* signIn = dynamic_cast<Quorrel::SignInUI*>(ui().GetUIByName("SignInUI"));
    ASSERT_TRUE(signIn);
    signIn->facebookBtn->onClick.invoke();
    signIn->facebookBtn->onClick.invoke();
    ASSERT_TRUE(pumpUntil([] { return account().checkSignIn(); }));
    // The call list runs on from SetUp, so a second tap that got through would make this 3.
    EXPECT_EQ(std::count(social->calls.begin(), social->calls.end(), "LogIn public_profile"), 2)
        << "one log-in from the set-up, one from the two taps";
    ASSERT_TRUE(ready("SaveLoadUI")) << "a successful sign-in leads on to the save-and-load window";
    EXPECT_TRUE(shown("SaveLoadUI/Panel/facebookNode"));
    EXPECT_FALSE(shown("SaveLoadUI/Panel/appleNode"));
    EXPECT_TRUE(h->screenshot(shots() / "save-load.png"));

    // The copy is put in by hand, so this test needs no route for a fetch.
    withCloud(R"({"ClientVersion":9,"Lv":30,"Coins":100})");
    cloud().checkConfirmLoadFromCloud();
    ASSERT_TRUE(ready("SaveLoadConfirmUI"));
    auto* confirm = dynamic_cast<Quorrel::SaveLoadConfirmUI*>(ui().GetUIByName("SaveLoadConfirmUI"));
    ASSERT_TRUE(confirm);
    confirm->okBtn->onClick.invoke();
    confirm->okBtn->onClick.invoke();
    // Read without stepping a frame: the load runs to its restart inside the first click.
    EXPECT_EQ(restarts, 1);
}

TEST_F(SaveLoadScreens, TheFirstSaveGoesWithoutTheConfirmAndClosesBothScreens) {
    // A null result stands for an account without a copy, which is what lets the save go ahead
    // without asking.
    server.answer("Sync/load", R"({"result":null})");
    server.answer("Sync/save", R"({"result":true})");
    cloud().openSaveLoadUI();
    ASSERT_TRUE(ready("SaveLoadUI"));
    ASSERT_TRUE(h->tap("SaveLoadUI/Panel/saveBtn"));
    ASSERT_TRUE(ready("CloudDataSelectUI"));
    EXPECT_TRUE(shown("CloudDataSelectUI/Panel/CloudBox/cloudNoDataNode"));
    EXPECT_FALSE(shown("CloudDataSelectUI/Panel/CloudBox/cloudDataNode"));
    EXPECT_TRUE(shown("CloudDataSelectUI/Panel/saveBtn"));
    EXPECT_FALSE(shown("CloudDataSelectUI/Panel/loadBtn"));
    h->step(20);
    EXPECT_TRUE(h->screenshot(shots() / "select-no-data.png"));
    ASSERT_TRUE(h->tap("CloudDataSelectUI/Panel/saveBtn"));
    ASSERT_TRUE(h->runUntil([&] { return promptTitle() == "Save & Load"; }, 5));
    EXPECT_EQ(text("NoticeUI/Panel/ShowMsg"), "Saved Successfully.");
    ASSERT_TRUE(h->runUntil([&] { return !isOpen("CloudDataSelectUI") && !isOpen("SaveLoadUI"); }, 3));
    EXPECT_EQ(server.http->requests().size(), 2u) << "one fetch, one save, no confirm";
    // A successful save drops the packed copy; a failed one keeps it for a retry.
    EXPECT_FALSE(cloud().localData);
}

TEST_F(SaveLoadScreens, TheLoadViewShowsTheCloudCopyAndOffersLoadOnlyWithIt) {
    // The summary is JSON text inside the JSON reply, hence the escaped quotes. Its id and type
    // are those of the account signed in by SetUp.
    server.answer("Sync/load",
                  std::string(R"({"result":{"socialId":"fb-10001","socialType":1,"data":"{}",)") +
                      R"("displayData":"{\"ClientVersion\":9,\"Time\":\"2026-12-24T18:05:00.000+01:00\",)" +
                      R"(\"Lv\":30,\"Coins\":100}"}})");
    cloud().openSaveLoadUI();
    ASSERT_TRUE(ready("SaveLoadUI"));
    ASSERT_TRUE(h->tap("SaveLoadUI/Panel/loadBtn"));
    ASSERT_TRUE(ready("CloudDataSelectUI"));
    EXPECT_TRUE(shown("CloudDataSelectUI/Panel/CloudBox/cloudDataNode"));
    // 18:05 at +01:00 is 17:05 UTC. The window shows local time, so the expected text is converted
    // too and follows the time zone of the machine.
    EXPECT_EQ(text("CloudDataSelectUI/Panel/CloudBox/cloudDataNode/cloudTimeText"),
              Vastrel::DateTime(2026, 12, 24, 17, 5, 0, 0, Vastrel::DateTimeKind::Utc)
                  .ToLocalTime()
                  .ToString("yyyy-MM-dd HH:mm"));
    EXPECT_EQ(text("CloudDataSelectUI/Panel/CloudBox/cloudDataNode/cloudLvText"), "Lv.30");
    EXPECT_EQ(text("CloudDataSelectUI/Panel/CloudBox/cloudDataNode/cloudCoinText"), "100");
    EXPECT_TRUE(shown("CloudDataSelectUI/Panel/loadBtn"));
    EXPECT_TRUE(shown("CloudDataSelectUI/Panel/arrowDown"));
    h->step(20);
    EXPECT_TRUE(h->screenshot(shots() / "select-cloud-data.png"));
    ASSERT_TRUE(h->tap("CloudDataSelectUI/Panel/loadBtn"));
    // Unlike a first save, a load asks for confirmation, and the selection window has made way for
    // it by then.
    ASSERT_TRUE(ready("SaveLoadConfirmUI"));
    EXPECT_EQ(text("SaveLoadConfirmUI/Panel/contentText"), "Continue with this progress?");
    EXPECT_FALSE(isOpen("CloudDataSelectUI"));
}

TEST_F(SaveLoadScreens, SigningOutLeavesTheSignInScreenInItsPlace) {
    cloud().openSaveLoadUI();
    ASSERT_TRUE(ready("SaveLoadUI"));
    ASSERT_TRUE(h->tap("SaveLoadUI/Panel/signOutBtn"));
    ASSERT_TRUE(ready("SignInUI"));
    EXPECT_FALSE(isOpen("SaveLoadUI"));
    EXPECT_FALSE(account().checkSignIn());
}

}  // namespace

namespace {

TEST_F(SaveLoadScreens, TheAppleButtonShowsOnlyWhereSignInWithAppleIsSupported) {
    for (const bool supported : {false, true}) {
        // Set while the window is closed, so that each opening meets the new value.
        engine::Settings::set(sdk::SignInSimulation::AppleSupportedSetting, supported);
        Quorrel::UIHelp::Open("SignInUI");
        ASSERT_TRUE(ready("SignInUI"));
        EXPECT_EQ(shown("SignInUI/Panel/appleBtn"), supported);
        if (supported) {
            EXPECT_TRUE(h->screenshot(shots() / "sign-in-apple.png"));
        }
        Quorrel::UIHelp::Close("SignInUI");
        // The next round finds the window by the same name, so this one has to be gone before it
        // opens again.
        ASSERT_TRUE(h->runUntil([&] { return !isOpen("SignInUI"); }, 2));
    }
}

}  // namespace
