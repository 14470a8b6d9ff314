/*
 * Prepares and opens a share of the current screen as a detached task. Share takes the busy flag
 * and starts ShareFlow, which captures the picture, waits, builds the store link and hands
 * everything to the share sheet. The steps report failure by throwing, and ShareFlow turns that
 * into a log warning.
 */
#include "foundation/core/NativeShare.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Wait.h"
#include "engine/platform/Platform.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/Util.h"
#include "sdk/device/ShareSheet.h"

namespace Vastrel {

void NativeShare::Share(std::string Subject, std::string ShareMessage) {
    if (isProcessing) return;
    // Set before the task starts, so a second call is turned away even while the first still waits
    // for the end of its frame.
    isProcessing = true;
    ShareFlow(std::move(Subject), std::move(ShareMessage)).detach("NativeShare");
}

engine::Task<void> NativeShare::ShareFlow(std::string Subject, std::string ShareMessage) {
    try {
        const std::string path = co_await ScreenShot(true, "");
        // One second of scaled game time, so the share sheet does not open while the time scale is
        // 0.
        co_await AsyncHelp::Delay(1);
        ShareAndroid(Subject, ShareMessage, StoreLink(), path);
    } catch (const std::exception& e) {
        engine::Log::warning(std::string("NativeShare: share failed: ") + e.what());
    }
    // Reached after success and after a caught failure alike; if the flag stayed set, every later
    // Share would return at once.
    isProcessing = false;
}

engine::Task<std::string> NativeShare::ScreenShot(bool IsScreenShot, std::string defaultScreenShotPath) {
    co_await engine::endOfFrame();
    auto& platform = engine::currentPlatform();
    if (!IsScreenShot) co_return (platform.dataFolder() / defaultScreenShotPath).string();
    const auto file = platform.dataFolder() / "ScreenShot.png";
    // Throwing here skips the delay and the share sheet, since ShareFlow awaits this path first.
    if (!platform.captureScreenTo(file)) throw std::runtime_error("the screen could not be captured");
    co_return file.string();
}

void NativeShare::ShareAndroid(const std::string& Subject, const std::string& ShareMessage,
                               const std::string& Url, const std::string& screenShotPath) {
    sdk::ShareRequest request{Subject, ShareMessage + "\n" + Url, Url, screenShotPath};
    if (!sdk::ShareSheet::current().share(request)) throw std::runtime_error("the share sheet did not open");
}

std::string NativeShare::StoreLink() {
    switch (Util::GetIapProvider()) {
        case IapProvider::Apple:
            return engine::Settings::getString("links.appleStoreHost") + "/app/id" +
                   engine::Settings::getString("PackageName.AppleAppId");
        case IapProvider::GP:
            return engine::Settings::getString("links.gpStoreHost") +
                   "/store/apps/details?id=com.puzzle.quorrel.gp";
        case IapProvider::Amazon:
            return engine::Settings::getString("links.amazonStoreHost") +
                   "/gp/mas/dl/android?p=com.puzzle.quorrel.amazon";
    }
    // With no link, the shared text still ends in the newline added after the message.
    return "";
}

}  // namespace Vastrel
