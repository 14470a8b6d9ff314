/*
 * Clears what one test leaves behind in the process before the next one starts, in a single pass
 * without result or check. The registry's logic objects go first, then the game controller and the
 * event listeners, then stored data, configuration and tables, then the SDK back-ends, and last
 * the debug switches and the pop-up state. A test installs its own back-ends and listeners after
 * this pass, because the pass would take them away again.
 */
#include "tests/support/GameTestReset.h"

#include <memory>

#include "analytics/FirebaseSDK.h"
#include "analytics/TAHelp.h"
#include "analytics/TrackMng.h"
#include "engine/core/Log.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/app/GameStart.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/AppConfig.h"
#include "foundation/config/RemoteConfigClient.h"
#include "foundation/core/TavoEventManager.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/StorageHelp.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tables/GameTable.h"
#include "level/GameCtrl.h"
#include "monetization/AdMng.h"
#include "monetization/FlyCashUI.h"
#include "monetization/IAPSDK.h"
#include "online/CrossPromotion.h"
#include "online/GameNetwork.h"
#include "online/NativeUtil.h"
#include "sdk/ads/BannerAdSdk.h"
#include "sdk/ads/MediationSdk.h"
#include "sdk/analytics/MobileAnalytics.h"
#include "sdk/analytics/ProductAnalytics.h"
#include "sdk/notify/LocalNotifications.h"
#include "sdk/notify/NotificationPermission.h"
#include "sdk/patch/PatchInterpreter.h"
#include "sdk/social/AppleSignIn.h"
#include "sdk/social/SocialSdk.h"
#include "sdk/store/PurchasingService.h"
#include "sdk/storepage/StorePage.h"
#include "sdk/tracking/TrackingPrompt.h"
#include "tools/GMTools.h"
#include "ui/PopUpUI.h"

namespace Quorrel {

namespace {

// The build's own value of the debug switch, taken before any test changes it.
const bool buildDebugMode = Vastrel::AppConfig::debugMode;

}  // namespace

void GameTestReset::ResetAll() {
    // The registry first: its objects hold listeners and timers of the run before.
    LogicMngHolderForTest().reset();
    // The controller is a live singleton, so it is reset in place through its instance; the types
    // below with a static ResetForTest are called without one.
    GameCtrl::Instance().ResetForTest();
    // A listener can hold the address of a test's own object, as InterstitialSpy does with its
    // this pointer. Dropping them all here keeps a later event from calling into an object of a
    // finished test.
    Vastrel::Track::TrackEventMng::Instance().RemoveAllEventListener();
    Vastrel::EventManager::TavoEventManager::Instance().UnRegisterAllEventMessage();
    DataMng::ResetForTest();
    Vastrel::Data::StorageHelp::ResetForTest();
    RemoteConfigClient::ResetForTest();
    GameTable::ResetForTest();
    GameStart::ResetForTest();
    CrossPromotion::ResetForTest();
    GameNetwork::ResetForTest();
    Vastrel::Ad::AdMng::ResetForTest();
    IAPSDK::Instance().ResetForTest();
    // This client has its fields put back one by one, so a field added to it that tests change
    // needs its own line here.
    FirebaseSDK::Instance().LocalData = {};
    FirebaseSDK::Instance().status = FirebaseSDK::InitStatus::Fail;
    TAHelp::ResetForTest();
    TrackMng::ResetForTest();
    // Null takes out the back-end a test put in, so calls recorded by one test's simulation do not
    // mix with those of the next.
    sdk::IProductAnalytics::setCurrent(nullptr);
    sdk::MediationSdk::setCurrent(nullptr);
    sdk::BannerAdSdk::setCurrent(nullptr);
    sdk::PurchasingService::setCurrent(nullptr);
    sdk::IMobileAnalytics::setCurrent(nullptr);
    sdk::ICrashKeys::setCurrent(nullptr);
    sdk::LocalNotifications::setCurrent(nullptr);
    sdk::NotificationPermission::setCurrent(nullptr);
    sdk::TrackingPrompt::setCurrent(nullptr);
    sdk::StorePage::setCurrent(nullptr);
    sdk::PatchInterpreter::setCurrent(nullptr);
    sdk::SocialSdk::setCurrent(nullptr);
    // Apple sign-in is replaced through a factory and not through a current object, so an empty
    // factory is what undoes a test's choice.
    sdk::AppleAuthManager::setFactory({});
    Quorrel::CloudSaveLogic::RestartApp = nullptr;
    Vastrel::NativeUtil::ResetForTest();
    Vastrel::AppConfig::ResetAdConfigsForTest();
    // Restores the value saved at start-up and not a fixed one, so the tests keep running in the
    // mode the build was made for.
    Vastrel::AppConfig::debugMode = buildDebugMode;
    Vastrel::DateTimeUtil::IsDebug = false;
    Vastrel::Util::EditorIapProvider.reset();
    FlyCashUI::CurDisplayCash = 0;
    // Not every switch goes back to off: this one and the log below are on after a reset, and a
    // test that wants them off says so each time.
    GMTools::isOpenDebug = true;
    engine::Log::setEnabled(true);

    PopUpUI::ResetForTest();
}

}  // namespace Quorrel
