/*
 * Starts the level-check scene as a coroutine launched from awake: shared core setup, records,
 * tables, logic and audio, then the check window in place of the loading screen. Progress is sent
 * over the event bus between the steps. The static members hold the running instance and its start
 * state, and the focus handler passes the start time on to GameStart, whose focus handling it
 * reuses.
 */
#include "foundation/app/CheckStart.h"

#include "engine/core/Log.h"
#include "foundation/analytics/FrameworkTrackEvents.h"
#include "foundation/app/GameStart.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/core/LoadingAnimToEventParams.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/TavoEventName.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/DataMngHelp.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tables/GameTable.h"
#include "ui/UIHelp.h"
#include "ui/UIName.h"

namespace Quorrel {

ENGINE_COMPONENT(CheckStart);

namespace {

void sendProgress(LoadingAnimToEventParams& param, float progress) {
    param.progress = progress;
    Vastrel::EventManager::TavoEventManager::Instance().SendEventMessage(TavoEventName::LoadingAnimTo,
                                                                         &param);
}

const char* boolText(bool value) {
    return value ? "True" : "False";
}

}  // namespace

void CheckStart::awake() {
    run(RunSteps(), "CheckStart start sequence");
}

// The order matters: InitCore sets the storage key before this sequence asks for DataMng, and the
// tables are awaited before the defaults and the logic are set up.
engine::Task<void> CheckStart::RunSteps() {
    GameStart::InitCore();
    instance = this;
    // It plays on the saved records of whatever data folder it is given.
    engine::Log::warning(
        "CheckStart: the level check plays on the real records; a separate --data folder is wise");
    UIHelp::Open(UIName::LoadingUI);
    LoadingAnimToEventParams loading;
    sendProgress(loading, 0.4f);

    DataMng::Instance();
    sendProgress(loading, 0.440625f);

    auto tables = GameTable::Init("Table");
    co_await tables;
    sendProgress(loading, 0.66875f);

    isFirstOpen = DataMngHelp::SetDefault();

    auto& logics = LogicMng::Instance();
    logics.Init();
    logics.SettingLogic.StartAudioBySetting();

    CheckStartTime = Vastrel::DateTimeUtil::Now();
    sendProgress(loading, 0.96875f);
    IsStarted = true;

    UIHelp::Close(UIName::LoadingUI);
    UIHelp::Open("CheckLevelDataUI");
}

// FocusChanged raises the foreground or background event and resets the reminders; the game makes
// the same call with its own start time.
void CheckStart::onApplicationFocus(bool focused) {
    engine::Log::info(std::string("### OnApplicationFocus ") + boolText(focused));
    GameStart::FocusChanged(focused, CheckStartTime);
}

void CheckStart::onApplicationPause(bool paused) {
    engine::Log::info(std::string("### OnApplicationPause ") + boolText(paused));
}

void CheckStart::onApplicationQuit() {
    engine::Log::info("### OnApplicationQuit");
    Vastrel::Track::ApplicationQuitTrackEvent e;
    e.Trigger();
}

// Static members outlive the component, so a test must clear them by hand.
void CheckStart::ResetForTest() {
    instance = nullptr;
    CheckStartTime = {};
    IsStarted = false;
    isFirstOpen = false;
}

}  // namespace Quorrel
