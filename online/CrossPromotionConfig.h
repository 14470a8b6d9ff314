#pragma once

#include <string>

namespace Quorrel {

/// What the cross-promotion client is started with: whom it promotes to, for which game, which
/// server it talks to and where the creatives live. Addresses and the key are build settings.
class CrossPromotionConfig {
  public:
    static constexpr const char* ServerApiUrlSetting = "CrossPromotion.ServerApiUrl";
    static constexpr const char* ServerApiUrlTestSetting = "CrossPromotion.ServerApiUrlTest";
    static constexpr const char* ServerResUrlSetting = "CrossPromotion.ServerResUrl";

    CrossPromotionConfig() = default;
    /// Reads the settings now; a debug configuration talks to the test server.
    CrossPromotionConfig(std::string UserId, std::string App, bool isDebug);

    std::string UserId;
    std::string App;
    bool IsDebug = false;
    std::string ServerApiUrl;
    std::string ServerApiUrlTest;
    std::string ServerResUrl;
    std::string NetworkKey;

    /// The local folder of the creative files.
    std::string LocalPathName() const;
};

}  // namespace Quorrel
