#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "foundation/core/Util.h"
#include "online/AdInfo.h"
#include "online/BasicInfo.h"
#include "online/CrossPromotionConfig.h"
#include "online/Network.h"

namespace Quorrel {

/// A promotion-server reply that carried no usable answer.
class CrossPromotionError : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

/// The promotion server's two routes over the encrypted transport, for one server update.
class CrossPromotionNetwork {
  public:
    static constexpr int Timeout = 8;

    explicit CrossPromotionNetwork(const CrossPromotionConfig& config);

    engine::Task<BasicInfo> GetBasicInfo(Vastrel::IapProvider iapProvider, std::string fromApp,
                                         std::string country);
    /// The creatives whose names can be files in `folder`; the others are dropped with a warning.
    engine::Task<std::vector<AdInfo>> GetAdInfos(std::string userId, Vastrel::IapProvider iapProvider,
                                                 std::string fromApp, std::string country);

    /// The answer of a decrypted getBasicInfo reply; throws without one.
    static BasicInfo ParseBasicInfo(const std::string& reply);
    /// The answer of a decrypted getAdInfos reply, without the creatives whose `adName` cannot
    /// name a file in `folder`; throws without an answer.
    static std::vector<AdInfo> ParseAdInfos(const std::string& reply, const std::filesystem::path& folder);
    /// A name of 1 to 128 letters, digits, '.', '_' or '-', not starting with a punctuation mark.
    static bool IsSafeAdName(const std::string& adName);

  private:
    Vastrel::Network network;
    std::filesystem::path folder;
};

}  // namespace Quorrel
