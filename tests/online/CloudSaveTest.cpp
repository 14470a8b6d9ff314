/*
 * Checks what happens when a cloud copy is loaded over the local records, and when saving or
 * opening the choice cannot go ahead. A load test plants a copy with fetched(), calls
 * loadFromCloud(), then looks at the restart count, the stored records, the SyncLoad events and
 * the notice shown. A copy is judged first by the version in its summary and then by its bundle,
 * and a refusal at either point leaves the records alone.
 */
#include <gtest/gtest.h>

#include <optional>
#include <regex>
#include <string>

#include "foundation/clock/DateTimeUtil.h"
#include "sdk/storepage/StorePageSimulation.h"
#include "tests/online/SignInFixture.h"
#include "ui/UIHelp.h"

namespace {

using Quorrel::SocialType;
using Vastrel::Data::Json;

/// Signed in with the social stand-in, with the restart counted instead of run.
class CloudSaveTest : public signintest::SignInTest {
  protected:
    void SetUp() override {
        SignInTest::SetUp();
        account().doSignIn(SocialType::Facebook);
        // Signing in takes frames, so it is pumped to its end. A failed ASSERT in SetUp makes
        // GoogleTest skip the test body, so no test runs signed out.
        ASSERT_TRUE(pumpUntil([] { return account().checkSignIn(); }));
        Quorrel::CloudSaveLogic::RestartApp = [this] { ++restarts; };
        Vastrel::Track::TrackEventMng::Instance().AddEventListener(
            "SyncLoad",
            Vastrel::Track::TrackListener::keyed(this, "spy-load", [this](Vastrel::Track::TrackEvent& e) {
                // The level is sampled while the event is being raised. That is how a test can
                // tell whether the copy had been applied by then.
                loadEvents.push_back(e.ToJson());
                levelAtEvent = Quorrel::DataMng::Instance().PlayerData.Level;
            }));
    }
    /// A cloud copy of this account with the given summary and bundle.
    void fetched(std::string displayData, std::string data) {
        // The local side is packed first so that both copies are present, as loadFromCloud drops
        // both when it succeeds. Mind the order of the two strings: this helper takes the summary
        // first, SyncSocialAllData the bundle first.
        ASSERT_TRUE(cloud().packageLocalData());
        cloud().cloudData = Quorrel::SyncSocialAllData{"fb-10001", SocialType::Facebook, std::move(data),
                                                       std::move(displayData)};
    }
    // Reads what was stored, not the object in memory. An unreadable record becomes an empty
    // object, so value() then returns its default; pick a default that differs from the expected
    // value, or the check proves nothing.
    static Json saved(Vastrel::Data::Storage& record) {
        return Vastrel::Data::StorageHelp::ReadFile(record).value_or(Json::object());
    }

    int restarts = 0;
    std::vector<Json> loadEvents;
    int levelAtEvent = 0;
};

TEST_F(CloudSaveTest, CopiesOfThisVersionOrOlderLoadAndNewerOrUnknownOnesAskForAnUpdate) {
    auto store = sdk::StorePageSimulation::install();
    store->control.autoClose = true;
    // This client writes version 9. Only a whole number up to 9 is accepted: a missing member, the
    // text "9", the fraction 8.5 and a summary that is not JSON all count as unknown and are
    // refused like 10.
    const std::pair<const char*, bool> cases[] = {
        {R"({"ClientVersion":8})", true},
        {R"({"ClientVersion":9})", true},
        {R"({"ClientVersion":10})", false},
        {R"({"Lv":3})", false},
        {R"({"ClientVersion":"9"})", false},
        {R"({"ClientVersion":8.5})", false},
        {"not a summary", false},
    };
    for (const auto& [summary, loads] : cases) {
        // Restarts are counted afresh for each case, while loadEvents runs on to the end, where
        // two accepted cases out of seven must have left two events.
        restarts = 0;
        fetched(summary, Quorrel::DataMng::Instance().GetAllData());
        cloud().loadFromCloud();
        EXPECT_EQ(restarts, loads ? 1 : 0) << summary;
        // An accepted copy is used up by the load; a refused one stays in place.
        EXPECT_EQ(cloud().cloudData.has_value(), !loads) << summary;
        if (loads) continue;
        ASSERT_TRUE(ready("NoticeUI")) << summary;
        EXPECT_EQ(text("NoticeUI/Panel/OkBtn/OkBtnText"), "Update");
        EXPECT_EQ(text("NoticeUI/Panel/ShowMsg"), Quorrel::CloudSaveLogic::newVersionString());
        ASSERT_TRUE(h->tap("NoticeUI/Panel/OkBtn"));
        h->step(5);
        ASSERT_FALSE(store->calls.empty()) << summary;
        EXPECT_EQ(store->calls.back().method, "openGPStore");
        store->calls = {};
        // The notice has to be gone before the next case, or ready() would be satisfied by the old
        // one.
        ASSERT_TRUE(h->runUntil([&] { return !isOpen("NoticeUI"); }, 2));
    }
    EXPECT_EQ(loadEvents.size(), 2u) << "only the accepted copies raise SyncLoad";
}

TEST_F(CloudSaveTest, ALoadReplacesThePresentRecordsKeepsTheAbsentOnesAndRaisesAfterTheApply) {
    auto& data = Quorrel::DataMng::Instance();
    // Music is stored as false while the later check defaults to true, so a lost or reset record
    // would show.
    data.SettingData.Music = false;
    data.SettingData.Save();
    Json bundle = Json::parse(data.GetAllData());
    Json player = bundle.at(data.PlayerData.GetName());
    player["Level"] = 57;
    player["Cash"] = 1234;
    // The bundle maps record names to records and holds the player record alone, which makes the
    // settings the absent one.
    fetched(R"({"ClientVersion":9,"Lv":57,"Coins":1234})", Json{{data.PlayerData.GetName(), player}}.dump());

    cloud().loadFromCloud();
    EXPECT_EQ(restarts, 1);
    EXPECT_EQ(saved(data.PlayerData).value("Level", 0), 57);
    EXPECT_EQ(saved(data.PlayerData).value("Cash", 0), 1234);
    EXPECT_EQ(saved(data.SettingData).value("Music", true), false) << "a record absent from the copy stays";
    ASSERT_EQ(loadEvents.size(), 1u);
    EXPECT_EQ(levelAtEvent, 57) << "SyncLoad came before the copy was applied";
    EXPECT_EQ(loadEvents[0].value("IsSucc", false), true);
    EXPECT_EQ(loadEvents[0].value("SyncAccountType", 0), 1);
    EXPECT_FALSE(cloud().localData);
    EXPECT_FALSE(cloud().cloudData);
}

TEST_F(CloudSaveTest, ABrokenBundleChangesNothing) {
    auto& data = Quorrel::DataMng::Instance();
    data.PlayerData.Level = 12;
    data.PlayerData.Save();
    // The player record in this bundle is valid and carries level 40; only the settings are
    // broken. If records were applied one at a time, 40 could be stored before the bad one was
    // met, so the whole bundle must be checked first.
    Json bundle = Json::parse(data.GetAllData());
    bundle[data.PlayerData.GetName()]["Level"] = 40;
    bundle[data.SettingData.GetName()] = "not a record";
    // Three kinds of damage: one record of the wrong type, JSON that breaks off, and valid JSON
    // that is not an object.
    for (const std::string& broken : {bundle.dump(), std::string("{\"PlayerData\":"), std::string("[1,2]")}) {
        fetched(R"({"ClientVersion":9})", broken);
        cloud().loadFromCloud();
        EXPECT_EQ(restarts, 0) << broken;
        EXPECT_TRUE(loadEvents.empty()) << broken;
        EXPECT_EQ(saved(data.PlayerData).value("Level", 0), 12) << broken;
        // Level 12 must survive in storage and in memory alike.
        EXPECT_EQ(data.PlayerData.Level, 12) << broken;
        ASSERT_TRUE(ready("NoticeUI"));
        EXPECT_EQ(text("NoticeUI/Panel/ShowMsg"), Quorrel::CloudSaveLogic::nwErrorString());
        Quorrel::UIHelp::Close("NoticeUI");
        ASSERT_TRUE(h->runUntil([&] { return !isOpen("NoticeUI"); }, 2));
    }
}

TEST_F(CloudSaveTest, TheSummaryNamesVersionTimeLevelAndCoinsAndItsTimeReadsBackToTheMinute) {
    setWallet(5, 321);
    player().Level = 44;
    player().Save();
    const std::string summary = cloud().getLocalDisplayData();
    // regex_match has to cover the whole string, so an added, missing or reordered member fails
    // the test. The time carries fractions of a second and a UTC offset.
    EXPECT_TRUE(std::regex_match(
        summary,
        std::regex(
            R"(\{"ClientVersion":9,"Time":"\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d\.\d+[+-]\d\d:\d\d","Lv":44,"Coins":321\})")))
        << summary;
    const std::string minute = Vastrel::DateTimeUtil::Now().ToString("yyyy-MM-dd HH:mm");
    EXPECT_EQ(Quorrel::CloudSaveLogic::displayTime(Json::parse(summary)), minute);
}

TEST_F(CloudSaveTest, SavingWithoutAPackedCopyFailsQuietly) {
    int saves = 0;
    // Starts as true, and the event's default is true as well, so only an explicit false for
    // IsSucc can pass.
    bool succ = true;
    Vastrel::Track::TrackEventMng::Instance().AddEventListener(
        "SyncSave",
        Vastrel::Track::TrackListener::keyed(this, "spy-save", [&](Vastrel::Track::TrackEvent& e) {
            ++saves;
            succ = e.ToJson().value("IsSucc", true);
        }));
    auto task = cloud().saveToCloud();
    // No frame has run, so the refusal is immediate: nothing was packed and there is nothing to
    // send.
    ASSERT_TRUE(task.done());
    EXPECT_FALSE(task.result());
    EXPECT_EQ(saves, 1);
    EXPECT_FALSE(succ);
    // Gives a notice the frames it would need to open, without which its absence would mean
    // little.
    h->step(3);
    EXPECT_FALSE(isOpen("NoticeUI"));
}

TEST_F(CloudSaveTest, WithoutNetworkNothingChanges) {
    offline();
    // The network is checked before anything is packed, so the task is done at once and localData
    // stays empty.
    auto task = cloud().openCloudDataSelectUI(true);
    ASSERT_TRUE(task.done());
    EXPECT_FALSE(task.result());
    EXPECT_FALSE(cloud().localData);
    EXPECT_EQ(promptTitle(), "NETWORK UNAVAILABLE");
}

}  // namespace
