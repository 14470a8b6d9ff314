#pragma once

#include <optional>
#include <string>

#include "engine/core/Task.h"
#include "sdk/storepage/StorePage.h"

namespace Vastrel {

/// Leaves the game for the store of the running build: this game's page, another game's page,
/// and on Google Play the in-app review flow. Nothing reports back to the caller. Main thread.
class NativeUtil {
  public:
    static constexpr const char* PluginClass = "com.mirelund.common.NativeUtil";
    /// The host of the App Store's "itms-apps" links.
    static constexpr const char* AppStoreHostSetting = "links.appStoreLinkHost";

    /// On Google Play, fetches a review ticket ahead of `Rate`; elsewhere nothing.
    static void PrepareRate();
    /// Google Play: the review flow; Amazon: this game's store page; Apple: nothing.
    static void Rate();
    /// This game's page in the running store (`AppleAppId` serves the Apple build).
    static void GoToStore(const std::string& AppleAppId);
    /// Another game's page by its id in the running store; nothing on the Apple build.
    static void showAppStoreByIdString(const std::string& numStr);
    static void showAppStoreByIdNumber(long long num);

    static engine::Task<void> PrepareGPRate();
    static engine::Task<void> GPRate();
    static void OpenGPStore(const std::string& pStr);
    static void OpenAmazonStore(const std::string& pStr);

    /// Forgets the review ticket (tests).
    static void ResetForTest() { _playReviewInfo.reset(); }

  private:
    static void CallPlugin(const char* method, const std::string& pStr);

    static inline std::optional<sdk::PlayReviewInfo> _playReviewInfo;
};

}  // namespace Vastrel
