/*
 * Sends the player to the store that matches the running build, choosing by the in-app purchase
 * provider. The Google Play and Amazon pages open through a static plugin method that receives the
 * current activity and one string, while the Apple page opens as a link. The review flow has two
 * steps that share one stored ticket: a fetch fills it and a launch uses it up, fetching first
 * when none is there.
 */
#include "online/NativeUtil.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "foundation/core/Util.h"

namespace Vastrel {

void NativeUtil::PrepareRate() {
    if (Util::GetIapProvider() == IapProvider::GP) PrepareGPRate().detach("NativeUtil PrepareGPRate");
}

void NativeUtil::Rate() {
    switch (Util::GetIapProvider()) {
        case IapProvider::GP:
            GPRate().detach("NativeUtil GPRate");
            break;
        case IapProvider::Amazon:
            OpenAmazonStore("");
            break;
        case IapProvider::Apple:
            break;
    }
}

void NativeUtil::GoToStore(const std::string& AppleAppId) {
    switch (Util::GetIapProvider()) {
        case IapProvider::Apple:
            // The caller passes the bare digits: the id "123" gives a link ending in "/app/id123",
            // on the host taken from the settings.
            sdk::StorePage::current().openLink(
                "itms-apps://" + engine::Settings::getString(AppStoreHostSetting) + "/app/id" + AppleAppId);
            break;
        case IapProvider::GP:
            OpenGPStore("");
            break;
        case IapProvider::Amazon:
            OpenAmazonStore("");
            break;
    }
}

void NativeUtil::showAppStoreByIdString(const std::string& numStr) {
    switch (Util::GetIapProvider()) {
        case IapProvider::GP:
            OpenGPStore(numStr);
            break;
        case IapProvider::Amazon:
            OpenAmazonStore(numStr);
            break;
        case IapProvider::Apple:
            break;
    }
}

void NativeUtil::showAppStoreByIdNumber(long long num) {
    engine::Log::info("<color=green>Native-->showAppStoreByIdNumber</color> " + std::to_string(num) + " -1");
}

engine::Task<void> NativeUtil::PrepareGPRate() {
    const sdk::ReviewFlowAnswer answer = co_await sdk::StorePage::current().requestReviewFlow();
    if (answer.error != sdk::ReviewErrorCode::NoError || !answer.info) {
        engine::Log::error(std::string("GP _reviewManager.RequestReviewFlow Fail: ") +
                           sdk::toString(answer.error));
        co_return;
    }
    _playReviewInfo = answer.info;
}

engine::Task<void> NativeUtil::GPRate() {
    engine::Log::info("GPRate Start");
    // A ticket fetched ahead by PrepareRate skips this wait. A failed fetch leaves the optional
    // empty, so the second test ends the flow before anything is launched.
    if (!_playReviewInfo) {
        co_await PrepareGPRate();
        if (!_playReviewInfo) co_return;
    }
    engine::Log::info("GPRate finish prepare");
    // Copied before the wait, so a reset of the shared optional while the flow runs leaves this
    // launch's ticket intact.
    const sdk::PlayReviewInfo ticket = *_playReviewInfo;
    const sdk::ReviewErrorCode error = co_await sdk::StorePage::current().launchReviewFlow(ticket);
    // Cleared after success and failure alike, so the next rating fetches a new ticket instead of
    // launching this one again.
    _playReviewInfo.reset();
    if (error != sdk::ReviewErrorCode::NoError)
        engine::Log::error(std::string("GP _reviewManager.LaunchReviewFlow Fail: ") + sdk::toString(error));
}

void NativeUtil::OpenGPStore(const std::string& pStr) {
    CallPlugin("openGPStore", pStr);
}

void NativeUtil::OpenAmazonStore(const std::string& pStr) {
    CallPlugin("openAmazonStore", pStr);
}

void NativeUtil::CallPlugin(const char* method, const std::string& pStr) {
    sdk::StorePage& service = sdk::StorePage::current();
    service.callStatic(PluginClass, method, service.currentActivity(), pStr);
}

}  // namespace Vastrel
