/*
 * Follows the start sequence step by step through the traces it leaves: calls on recorded
 * services, loading-bar messages, analytics events and saved data. Two spies subscribe to the
 * message bus and the analytics bus before the engine starts, so they hear the first messages.
 * Some tests run the start to its end, while others stop after a frame or make one step fail and
 * check which later steps did not run. The last test reuses one data folder over several runs.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "analytics/FirebaseSDK.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/app/GameStart.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/core/LoadingAnimToEventParams.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/StorageHelp.h"
#include "online/CrossPromotion.h"
#include "tests/app/AppFixture.h"

using engine::testing::Harness;
using Quorrel::GameStart;

namespace {

/// Records the loading progress as sent, and the payload object each came in.
struct ProgressSpy {
    // Filled in step with payloads: the value at an index came in the payload at the same index.
    std::vector<float> values;
    // Addresses are kept only to compare identity and are not read through later.
    std::vector<const void*> payloads;
    ProgressSpy() {
        // The handler writes through this, so the spy must stay alive and in place while messages
        // are being sent.
        Vastrel::EventManager::TavoEventManager::Instance().RegisterEventMessage(
            "LoadingAnimTo",
            Vastrel::EventManager::TavoEventHandle::keyed(this, "spy", [this](Vastrel::BaseEventParams* p) {
                // The cast is unchecked and relies on "LoadingAnimTo" carrying this parameter
                // type.
                values.push_back(static_cast<Quorrel::LoadingAnimToEventParams*>(p)->progress);
                payloads.push_back(p);
            }));
    }
};

/// Counts the analytics events of one type raised from now on.
struct EventCount {
    int count = 0;
    // The optional callback runs inside the event, after the count goes up, so it can sample other
    // state at that very moment.
    explicit EventCount(const std::string& type, std::function<void()> also = {}) {
        Vastrel::Track::TrackEventMng::Instance().AddEventListener(
            type, Vastrel::Track::TrackListener::keyed(this, "spy", [this, also](auto&) {
                ++count;
                if (also) also();
            }));
    }
};

}  // namespace

TEST(StartSequence, EachStepLeavesItsEffectAndTheLoadingBarMovesInFourSteps) {
    Harness h(apptest::offline());
    apptest::StartServices services;
    ProgressSpy progress;
    size_t progressAtOpen = 0;
    // Notes how many bar steps had been sent when the app opened. Reading the count after the
    // start could not show which came first.
    EventCount appOpen("AppOpen", [&] { progressAtOpen = progress.values.size(); });
    EventCount playerInit("PlayerInit");
    h.start();
    ASSERT_TRUE(GameStart::IsStarted);

    auto& player = Quorrel::DataMng::Instance().PlayerData;
    EXPECT_EQ(services.prompt->requests, 1);
    EXPECT_EQ(services.analytics->checks, 1);
    EXPECT_EQ(services.remote->fetchCount(), 1);
    EXPECT_EQ(services.adStarts(), 1);
    EXPECT_EQ(services.ads->userId, player.Id());
    EXPECT_EQ(services.store->registrations.size(), 1u);
    EXPECT_EQ(Quorrel::CrossPromotion::Instance().config.UserId, player.UserId());
    EXPECT_FALSE(Quorrel::CrossPromotion::Instance().isUpdateServerInfoFinished) << "asked, not awaited";
    EXPECT_EQ(services.notifications->cancelCount, 1);
    EXPECT_TRUE(services.notifications->pending().empty());

    // The registry's logic objects and the ad back-end listen on the buses.
    const auto listeners = Vastrel::Track::TrackEventMng::Instance().ListenerCounts();
    // Asks for at least one listener, since several objects may listen to the same event. The
    // count lookup turns a missing name into a failed check instead of an exception.
    for (const char* type : {"CheckBanner", "EnterForeground", "EnterBackground"})
        EXPECT_GE(listeners.count(type) ? listeners.at(type) : 0u, 1u) << type;
    EXPECT_EQ(Vastrel::EventManager::TavoEventManager::Instance().HandlerCounts().at("finishCloseUI"), 1u);

    // The first two values arrive even when a table cannot load, as the broken-table test shows;
    // the last two need the tables.
    EXPECT_EQ(progress.values, (std::vector<float>{0.4f, 0.440625f, 0.66875f, 0.96875f}));
    ASSERT_EQ(progress.payloads.size(), 4u);
    for (auto* p : progress.payloads) EXPECT_EQ(p, progress.payloads[0]) << "one payload object, reused";
    EXPECT_EQ(appOpen.count, 1);
    EXPECT_EQ(progressAtOpen, 4u) << "the app opens after the bar's last step";
    EXPECT_TRUE(GameStart::isFirstOpen);
    EXPECT_EQ(playerInit.count, 1);
    EXPECT_EQ(GameStart::instance.tryGet(), h.find("TavoCity")->get<GameStart>());
}

TEST(StartSequence, OnAmazonTheAnalyticsSdkAnswersFalseInTheSameFrame) {
    for (const char* store : {"GP", "Amazon"}) {
        SCOPED_TRACE(store);
        Harness h(apptest::offline({{"store", store}}));
        apptest::StartServices services;
        // Starts the engine without stepping a frame, so the checks below see only what ran
        // synchronously. On GP the analytics check is still pending and no fetch has begun; on
        // Amazon the check is skipped and the fetch has already started.
        h.engine().start("Main");
        const bool amazon = std::string(store) == "Amazon";
        // No frame has run yet: on Amazon the fetch has begun already.
        EXPECT_EQ(services.analytics->checks, amazon ? 0 : 1);
        EXPECT_EQ(services.remote->fetchCount(), amazon ? 1 : 0);
        EXPECT_TRUE(apptest::finish(h));
        EXPECT_TRUE(GameStart::IsStarted);
    }
}

TEST(StartSequence, ATableThatCannotLoadStopsTheStartAtItsStepFramesGoOnAndStderrSaysWhy) {
    // The build's own log switch, then off as in a release build: stderr hears it once either
    // way, from the log where it is on, else directly.
    for (const bool debugMode : {Vastrel::AppConfig::debugMode, false}) {
        SCOPED_TRACE(debugMode ? "log on" : "log off");
        auto options = apptest::offline();
        options.overlays = {QUORREL_TESTS_DIR "/app/fixtures/broken-table"};
        Harness h(options);
        apptest::StartServices services;
        Vastrel::AppConfig::debugMode = debugMode;
        ProgressSpy progress;
        EventCount appOpen("AppOpen");
        // Capturing begins before the start so that no output is missed, and it must be ended
        // before another capture can begin, here in the next pass.
        testing::internal::CaptureStderr();
        h.engine().start("Main");
        h.runUntil([&] { return progress.values.size() >= 2; }, 10.0);
        // The bar's second step comes before the failure. These further frames let the failure
        // happen and show that the engine keeps running after it.
        h.step(120);
        const std::string err = testing::internal::GetCapturedStderr();
        const std::string said = "[error] GameStart: unhandled exception in the start sequence: ";
        const auto at = err.find(said);
        EXPECT_NE(at, std::string::npos) << err;
        // Guards the searches below: when nothing was found, at + 1 would wrap round to 0.
        // Searching from at + 1 skips the first match, so a hit there means the message was
        // written twice.
        if (at != std::string::npos) {
            EXPECT_EQ(err.find(said, at + 1), std::string::npos) << "once\n" << err;
            EXPECT_NE(err.find("Tile", at), std::string::npos) << "names the table\n" << err;
        }
        EXPECT_EQ(progress.values, (std::vector<float>{0.4f, 0.440625f}));
        EXPECT_EQ(services.adStarts(), 1) << "the steps before the tables ran";
        EXPECT_EQ(services.finished(), 0);
        EXPECT_FALSE(GameStart::IsStarted);
        EXPECT_EQ(appOpen.count, 0);
    }
}

TEST(StartSequence, AThrowingAnalyticsSdkStopsTheStartAtItsStep) {
    Harness h(apptest::offline());
    apptest::StartServices services;
    // Set before the engine starts, because the check is made as part of starting.
    services.analytics->control.check = sdk::MobileAnalyticsRecorder::CheckAnswer::Throws;
    ProgressSpy progress;
    h.engine().start("Main");
    // A fixed number of frames, as a stopped start gives no signal to wait for.
    h.step(120);
    EXPECT_EQ(services.analytics->checks, 1);
    // No fetch and no bar movement show that the analytics check comes before both.
    EXPECT_EQ(services.remote->fetchCount(), 0);
    EXPECT_TRUE(progress.values.empty());
    EXPECT_FALSE(GameStart::IsStarted);
}

TEST(StartSequence, BothPlayerIdsAreSavedByTheRemoteConfigurationStep) {
    Harness h(apptest::offline());
    ProgressSpy progress;
    h.engine().start("Main");
    // Stops at the first bar movement, to look at storage as early as possible. By the third value
    // a later save could hide a missing one here.
    ASSERT_TRUE(h.runUntil([&] { return !progress.values.empty(); }, 10.0));
    ASSERT_LT(progress.values.size(), 3u) << "checked before the first-open defaults save again";
    // A separate record filled from storage, so the comparison is between what was saved and what
    // is in memory. The check for a non-empty id matters because two empty ids would also be
    // equal.
    Quorrel::PlayerData saved;
    Vastrel::Data::StorageHelp::Load(saved);
    auto& player = Quorrel::DataMng::Instance().PlayerData;
    EXPECT_FALSE(saved.Id().empty());
    EXPECT_EQ(saved.Id(), player.Id());
    EXPECT_EQ(saved.UserId(), player.UserId());
}

TEST(StartSequence, AFocusLossWhileLoadingRaisesEnterBackgroundAndSchedulesReminders) {
    Harness h(apptest::offline());
    apptest::StartServices services;
    EventCount background("EnterBackground");
    h.engine().start("Main");
    h.step();
    // Makes sure the focus loss really falls within loading; after a finished start the test would
    // prove something else.
    ASSERT_FALSE(GameStart::IsStarted);
    h.focus(false);
    EXPECT_EQ(background.count, 1);
    EXPECT_EQ(services.notifications->cancelCount, 1);
    EXPECT_EQ(services.notifications->channels.size(), 1u);
    EXPECT_EQ(services.notifications->pending().size(), 11u);
    EXPECT_TRUE(apptest::finish(h));
    EXPECT_TRUE(GameStart::IsStarted);
}

TEST(StartSequence, TheFirstOpenTimeIsStampedOnceAndEveryLaterRunLoadsItIntoTheCloudBundle) {
    std::filesystem::path folder;
    int64_t stamped = 0;
    {
        // The inner scope ends the first harness before the next one opens the same folder.
        auto options = apptest::offline();
        // Leaves the saved files in place for the later runs. The test removes the folder itself
        // at the end.
        options.keepDataFolder = true;
        Harness first(options);
        apptest::StartServices services;
        first.start();
        folder = first.dataFolder();
        stamped = Quorrel::FirebaseSDK::Instance().LocalData.FirstOpenTime;
        // Allows a minute, in milliseconds, between the stamp and this check.
        EXPECT_NEAR(static_cast<double>(stamped),
                    static_cast<double>(Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC()), 60000.0);
    }
    // Amazon never starts the service, yet its bundle must not carry a first-open time of 0.
    for (const char* store : {"GP", "Amazon"}) {
        SCOPED_TRACE(store);
        auto options = apptest::offline({{"store", store}});
        options.folder = folder;
        Harness h(options);
        apptest::StartServices services;
        h.start();
        // Equality with the first run's stamp shows that the time was loaded and not set again,
        // since a new stamp would be later.
        EXPECT_EQ(Quorrel::FirebaseSDK::Instance().LocalData.FirstOpenTime, stamped);
        const auto bundle = Vastrel::Data::Json::parse(Quorrel::DataMng::Instance().GetAllData());
        EXPECT_EQ(bundle["FirebaseLocalData"]["FirstOpenTime"], stamped);
    }
    std::filesystem::remove_all(folder);
}
