#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "analytics/FirebaseSDK.h"
#include "engine/core/Log.h"
#include "foundation/app/GameStart.h"
#include "foundation/core/LoadingAnimToEventParams.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/StorageHelp.h"
#include "foundation/analytics/TrackEventMng.h"
#include "tests/app/AppFixture.h"

using engine::testing::Harness;
using Quorrel::GameStart;
using Vastrel::CallSpy;

namespace {

/// Records the loading progress as sent, and the payload object each came in.
struct ProgressSpy {
    std::vector<float> values;
    std::vector<const void*> payloads;
    ProgressSpy() {
        Vastrel::EventManager::TavoEventManager::Instance().RegisterEventMessage(
            "LoadingAnimTo",
            Vastrel::EventManager::TavoEventHandle::keyed(this, "spy", [this](Vastrel::BaseEventParams* p) {
                values.push_back(static_cast<Quorrel::LoadingAnimToEventParams*>(p)->progress);
                payloads.push_back(p);
            }));
    }
};

int logged(const std::string& text) {
    return static_cast<int>(engine::Log::count(text));
}

}  // namespace

TEST(StartSequence, RunsTheStepsInOrderWithTheRegistryInitialisedInItsFixedOrder) {
    Harness h(apptest::offline());
    ProgressSpy progress;
    h.start();
    ASSERT_TRUE(GameStart::IsStarted);

    const auto steps = apptest::steps();
    ASSERT_EQ(steps.size(), 23u);
    for (int i = 0; i < 23; ++i) EXPECT_EQ(std::stoi(steps[i].substr(6)), i + 1) << steps[i];

    const std::vector<std::string> registry = {"RemoteConfigLogic::Init",
                                               "CheckPopupLogic::Init",
                                               "IAPLogic::Init",
                                               "AdLogic::Init",
                                               "LevelStatLogic::RegisterEvents",
                                               "PlayerStatLogic::Init",
                                               "RateLogic::Init",
                                               "GuideLogic::Init",
                                               "TurnOnNotificationLogic::Init",
                                               "OfferLogic::Init",
                                               "AllowTrackingLogic::Init",
                                               "TimerLogic::Init",
                                               "CloudSaveLogic::Init",
                                               "AccountLogic::Init",
                                               "RankLogic::Init",
                                               "GoldenLogic::Init",
                                               "RedUzavLogic::Init",
                                               "AvatarLogic::Init",
                                               "VadEridLogic::Init",
                                               "LevelDiffAutoAdaptor::Init",
                                               "GActivityManagerLogic::Init",
                                               "GameCtrl::Init"};
    int at = apptest::find("Start 16");
    for (const auto& call : registry) {
        const int next = apptest::find(call, at + 1);
        ASSERT_GT(next, at) << call << " missing or out of order";
        at = next;
    }
    EXPECT_LT(at, apptest::find("Start 17")) << "the level controller is initialised last";
    EXPECT_EQ(CallSpy::Count("GameCtrl::Init"), 1);

    EXPECT_EQ(progress.values, (std::vector<float>{0.4f, 0.440625f, 0.66875f, 0.96875f}));
    ASSERT_EQ(progress.payloads.size(), 4u);
    for (auto* p : progress.payloads) EXPECT_EQ(p, progress.payloads[0]) << "one payload object, reused";

    // The trace lines come in the same order, before the analytics line of "AppOpen".
    const auto memory = engine::Log::memory();
    std::vector<std::string> order;
    for (const auto& e : memory) {
        for (const char* v : {"LoadingAnimTo 0.4<", "LoadingAnimTo 0.440625<", "LoadingAnimTo 0.66875<",
                              "LoadingAnimTo 0.96875<"})
            if (e.message.find(v) != std::string::npos) order.push_back(v);
        if (e.message.rfind("<color=yellow>AppOpen", 0) == 0) order.push_back("AppOpen");
    }
    EXPECT_EQ(order,
              (std::vector<std::string>{"LoadingAnimTo 0.4<", "LoadingAnimTo 0.440625<",
                                        "LoadingAnimTo 0.66875<", "LoadingAnimTo 0.96875<", "AppOpen"}));
    EXPECT_TRUE(GameStart::isFirstOpen);
    EXPECT_EQ(logged("<color=yellow>PlayerInit"), 1);
    EXPECT_EQ(GameStart::instance.tryGet(), h.find("TavoCity")->get<GameStart>());
}

TEST(StartSequence, OnAmazonTheAnalyticsSdkAnswersFalseInTheSameFrame) {
    for (const char* store : {"GP", "Amazon"}) {
        SCOPED_TRACE(store);
        Harness h(apptest::offline({{"store", store}}));
        h.engine().start("Main");
        const bool amazon = std::string(store) == "Amazon";
        EXPECT_EQ(apptest::lastStep(), amazon ? 9 : 8) << "no frame has run yet";
        EXPECT_TRUE(apptest::finish(h));
        EXPECT_TRUE(GameStart::IsStarted);
    }
}

TEST(StartSequence, ATableThatCannotLoadStopsTheStartAtItsStepAndFramesGoOn) {
    auto options = apptest::offline();
    options.overlays = {QUORREL_TESTS_DIR "/app/fixtures/broken-table"};
    Harness h(options);
    ProgressSpy progress;
    h.engine().start("Main");
    h.runUntil([] { return apptest::lastStep() >= 13; }, 10.0);
    h.step(120);
    EXPECT_EQ(apptest::lastStep(), 13);
    EXPECT_EQ(progress.values, (std::vector<float>{0.4f, 0.440625f}));
    EXPECT_FALSE(GameStart::IsStarted);
    EXPECT_EQ(logged("<color=yellow>AppOpen"), 0);
    EXPECT_GE(engine::Log::count("unhandled exception in the start sequence", engine::LogLevel::Error), 1u);
}

TEST(StartSequence, AThrowingAnalyticsSdkStopsTheStartAtItsStep) {
    Harness h(apptest::offline());
    Quorrel::FirebaseSDK::Control.initThrows = true;
    h.engine().start("Main");
    h.step(120);
    EXPECT_EQ(apptest::lastStep(), 8);
    EXPECT_FALSE(GameStart::IsStarted);
    EXPECT_GE(engine::Log::count("unhandled exception in the start sequence", engine::LogLevel::Error), 1u);
}

TEST(StartSequence, BothPlayerIdsAreSavedByTheRemoteConfigurationStep) {
    Harness h(apptest::offline());
    h.engine().start("Main");
    ASSERT_TRUE(h.runUntil([] { return apptest::lastStep() >= 10; }, 10.0));
    ASSERT_LT(apptest::lastStep(), 14) << "checked before the first-open defaults save again";
    Quorrel::PlayerData saved;
    Vastrel::Data::StorageHelp::Load(saved);
    auto& player = Quorrel::DataMng::Instance().PlayerData;
    EXPECT_FALSE(saved.Id().empty());
    EXPECT_EQ(saved.Id(), player.Id());
    EXPECT_EQ(saved.UserId(), player.UserId());
}

TEST(StartSequence, AFocusLossWhileLoadingRaisesEnterBackgroundAndSchedulesReminders) {
    Harness h(apptest::offline());
    int background = 0;
    Vastrel::Track::TrackEventMng::Instance().AddEventListener(
        "EnterBackground",
        Vastrel::Track::TrackListener::keyed(&background, "spy", [&](auto&) { ++background; }));
    h.engine().start("Main");
    h.step();
    ASSERT_FALSE(GameStart::IsStarted);
    h.focus(false);
    EXPECT_EQ(background, 1);
    const int unregister = apptest::find("NotificationManager::UnregisterAllNotifications");
    EXPECT_GT(apptest::find("NotificationManager::RegisterNotifications"), unregister);
    EXPECT_GE(unregister, 0);
    EXPECT_TRUE(apptest::finish(h));
    EXPECT_TRUE(GameStart::IsStarted);
}
