/*
 * Runs the game's start, its per-frame update and its in-process restart. awake launches a
 * coroutine that goes through core setup, remote configuration, ads, tracking, tables and logic in
 * a fixed order and then sets IsStarted, which lets update drive LogicMng. Focus changes raise
 * analytics events and reschedule reminders through a static method that CheckStart shares.
 * restartApp tears down the listed scene roots and empties both event buses before it loads the
 * main scene again.
 */
#include "foundation/app/GameStart.h"

#include <charconv>
#include <cstdio>
#include <exception>

#include "analytics/FirebaseSDK.h"
#include "analytics/TrackMng.h"
#include "board/solver/AIConfig.h"
#include "daily/IOS14ATT.h"
#include "daily/NotificationManager.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/scene/Node.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/DebugGui.h"
#include "foundation/analytics/AppTrackEvents.h"
#include "foundation/analytics/FrameworkTrackEvents.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/clock/NTPLocalTime.h"
#include "foundation/config/AppConfig.h"
#include "foundation/config/RemoteConfigClient.h"
#include "foundation/core/AudioMng.h"
#include "foundation/core/LoadingAnimToEventParams.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "foundation/core/Util.h"
#include "foundation/core/Util2.h"
#include "foundation/core/VibrationMng.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/DataMngHelp.h"
#include "foundation/data/StorageHelp.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tables/GameTable.h"
#include "monetization/AdMng.h"
#include "online/CrossPromotion.h"
#include "tools/GMTools.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"

namespace Quorrel {

ENGINE_COMPONENT(GameStart);

using Vastrel::AppConfig;

namespace {

void trace(const std::string& what) {
    engine::Log::info("<color=green>GameStart-->" + what + "</color>");
}

// The shortest form that reads back as the same float, whatever the C locale says.
std::string number(float value) {
    // 32 characters hold any float in its shortest form, so the conversion cannot run out of room.
    // to_chars writes no terminating zero, hence the string is built up to the end pointer; 0.4f
    // gives 0.4.
    char buffer[32];
    const auto end = std::to_chars(buffer, buffer + sizeof buffer, value).ptr;
    return std::string(buffer, end);
}

void sendProgress(LoadingAnimToEventParams& param, float progress) {
    param.progress = progress;
    trace("LoadingAnimTo " + number(progress));
    Vastrel::EventManager::TavoEventManager::Instance().SendEventMessage(TavoEventName::LoadingAnimTo,
                                                                         &param);
}

}  // namespace

// Apple's entry serves every provider other than Amazon and GP. config points into the shared
// settings, so the debug flag is written there as well as into the copy that is returned.
Vastrel::Ad::ISConfig GameStart::GetISConfig() {
    auto& configs = AppConfig::IS();
    Vastrel::Ad::ISConfig* config = &configs.Apple;
    switch (Vastrel::Util::GetIapProvider()) {
        case Vastrel::IapProvider::Amazon:
            config = &configs.Amazon;
            break;
        case Vastrel::IapProvider::GP:
            config = &configs.GP;
            break;
        default:
            break;
    }
    config->IsDebug = AppConfig::debugMode;
    return *config;
}

Vastrel::Ad::AdMobConfig GameStart::GetAdMobConfig() {
    auto& configs = AppConfig::AdMob();
    switch (Vastrel::Util::GetIapProvider()) {
        case Vastrel::IapProvider::Amazon:
            return configs.Amazon;
        case Vastrel::IapProvider::GP:
            return configs.GP;
        default:
            return configs.Apple;
    }
}

// Both start sequences call this first, so the storage key is in place before they touch DataMng.
void GameStart::InitCore() {
    Vastrel::Data::StorageHelp::SetStorageKey(AppConfig::Keys::Storage());
    Vastrel::DateTimeUtil::IsDebug = AppConfig::debugMode;
    Vastrel::AudioMng::Instance()->Init("Audio/Music/", "Audio/Sound/");
    // The trusted clock learns its offset in the background; play never waits for it.
    Vastrel::NTPLocalTime::Instance()->UpdateTimeOffsetFromNTP().detach("NTPLocalTime refresh");
}

void GameStart::awake() {
    // The lambda captures this, so onDestroy has to remove the hook; otherwise the GUI would go on
    // calling into a destroyed component.
    guiHook = engine::DebugGui::onGui([this] { DrawFps(); });
    run(StartSequence(), "GameStart start sequence");
}

void GameStart::onDestroy() {
    engine::DebugGui::remove(guiHook);
}

// The catch relies on co_await passing on what RunSteps throws, so one handler covers every step.
// Exceptions not derived from std::exception are not caught here.
engine::Task<void> GameStart::StartSequence() {
    try {
        auto steps = RunSteps();
        co_await steps;
    } catch (const std::exception& e) {
        // The start ends where it stands; the loading bar stays where it stopped. Whoever runs
        // the build must learn why, also where the log is off (release builds).
        const std::string message =
            std::string("GameStart: unhandled exception in the start sequence: ") + e.what();
        engine::Log::error(message);
        if (!engine::Log::writesToStderr()) std::fprintf(stderr, "[error] %s\n", message.c_str());
    }
}

engine::Task<void> GameStart::RunSteps() {
    InitCore();
    instance = this;
    // The cloud load restarts through the running root, which the game's own layer cannot name.
    CloudSaveLogic::RestartApp = [] {
        // instance is read when the restart is asked for, not when the lambda is stored, so the
        // call goes to the root of the latest start; without one it does nothing.
        if (instance) instance->restartApp();
    };
    engine::Time::setTargetFrameRate(60);
    GMTools::StartGM();
    Vastrel::Util2::CloseLogStackTrace();
    IOS14ATT::RequestTrackingAuthorization();
    UIHelp::Open(UIName::LoadingUI);

    auto firebase = FirebaseSDK::Init();
    co_await firebase;

    RemoteConfigClient::Init();
    auto fetch = RemoteConfigClient::Fetch();
    co_await fetch;

    LoadingAnimToEventParams loading;
    sendProgress(loading, 0.4f);

    auto& player = DataMng::Instance().PlayerData;
    Vastrel::Ad::AdMng::Instance().Init(player.Id(), GetISConfig(), GetAdMobConfig());

    TrackMng::Instance().Init();

    sendProgress(loading, 0.440625f);
    auto tables = GameTable::ForceInit("Table");
    co_await tables;

    DataMngHelp::FixPlayerLevel();
    sendProgress(loading, 0.66875f);
    isFirstOpen = DataMngHelp::SetDefault();

    CrossPromotion::Instance().Init(CrossPromotionConfig(player.UserId(), "Quorrel", AppConfig::debugMode));
    // Detached, so a slow server does not hold up the start.
    CrossPromotion::Instance().UpdateServerInfo().detach("CrossPromotion::UpdateServerInfo");

    auto& logics = LogicMng::Instance();
    logics.Init();

    logics.SettingLogic.StartAudioBySetting();

    Vastrel::VibrationMng::Instance().Init();
    Vastrel::VibrationMng::Instance().LogCapabilities();
    UIHelp::UpdateLogicCashToDisplay();
    NotificationManager::UnregisterAllNotifications();

    GameStartTime = Vastrel::DateTimeUtil::Now();

    sendProgress(loading, 0.96875f);

    // Set only after LogicMng is initialised, because update calls LogicMng::Update as soon as it
    // sees the flag.
    IsStarted = true;

    // Dispatch is synchronous and reaches just the listeners registered by now, so this comes
    // after the TrackMng and LogicMng setup. An exception from a listener lands in StartSequence,
    // with IsStarted already true and the AIConfig call below not run.
    AppOpenTrackEvent appOpen;
    appOpen.Trigger();

    AIConfig::Instance();
}

void GameStart::update() {
    if (IsStarted) LogicMng::Instance().Update();
    if (!AppConfig::debugMode) return;
    ++m_FrameUpdate;
    const float now = static_cast<float>(engine::Time::realtimeSinceStartup());
    const float elapsed = now - m_LastUpdateShowTime;
    // Dividing by the time really elapsed keeps a late frame from inflating the figure: 33 frames
    // over 0.55 s give 60. The interval must be positive, or elapsed could be zero here.
    if (elapsed >= m_UpdateShowDeltaTime) {
        m_FPS = static_cast<float>(m_FrameUpdate) / elapsed;
        m_FrameUpdate = 0;
        m_LastUpdateShowTime = now;
    }
}

void GameStart::DrawFps() const {
    if (!AppConfig::debugMode || !GMTools::isOpenDebug) return;
    engine::DebugGui::label("FPS: " + std::to_string(static_cast<int>(m_FPS)), 0, 0, 100, 100, 0xff0000ff,
                            40);
}

void GameStart::onApplicationFocus(bool focused) {
    trace(std::string("OnApplicationFocus ") + (focused ? "true" : "false"));
    FocusChanged(focused, GameStartTime);
}

// Clearing in both cases means that repeated focus losses replace the reminders instead of piling
// them up, and a return to the game drops them. The event goes out before that, so a listener that
// throws leaves the reminders as they were.
void GameStart::FocusChanged(bool focused, const Vastrel::DateTime& startTime) {
    if (focused) {
        Vastrel::Track::EnterForegroundTrackEvent e;
        e.Trigger();
        NotificationManager::UnregisterAllNotifications();
    } else {
        Vastrel::Track::EnterBackgroundTrackEvent e;
        e.Trigger();
        NotificationManager::UnregisterAllNotifications();
        NotificationManager::RegisterNotifications(startTime);
    }
}

void GameStart::onApplicationPause(bool paused) {
    trace(std::string("OnApplicationPause ") + (paused ? "true" : "false"));
}

void GameStart::onApplicationQuit() {
    trace("OnApplicationQuit");
    Vastrel::Track::ApplicationQuitTrackEvent e;
    e.Trigger();
}

void GameStart::restartApp() {
    auto& scenes = engine::SceneManager::current();
    // A copy: destroying changes nothing in the list before the frame ends, but stays safe.
    const auto roots = scenes.roots();
    for (const auto& root : roots) {
        if (!root || root->isDestroyed()) continue;
        // Names are compared exactly, and the break stops at the first match, so a root whose name
        // is listed twice is destroyed once.
        for (const auto& name : RestartRootNames)
            if (root->name() == name) {
                root->destroy();
                break;
            }
    }
    // The pass's screens go with the scene and their closings with the bus: left running, the
    // pass would wait for ever and every later pass would end before showing anything.
    LogicMng::Instance().CheckPopupLogic.EndPass();
    // Both buses are emptied before the new scene is requested, so these calls cannot wipe what
    // its objects register.
    Vastrel::Track::TrackEventMng::Instance().RemoveAllEventListener();
    Vastrel::EventManager::TavoEventManager::Instance().UnRegisterAllEventMessage();
    scenes.loadScene(MainSceneName);
}

void GameStart::ResetForTest() {
    instance = nullptr;
    GameStartTime = {};
    IsStarted = false;
    isFirstOpen = false;
    // The name list is assigned afresh, so names added during one test do not reach the next.
    RestartRootNames = {"TavoCity",
                        "AudioMng",
                        "NTPLocalTimeSingleton",
                        "GMTools",
                        "AppsFlyerObjectScript",
                        sdk::SystemPanelHost::RootName};
}

}  // namespace Quorrel
