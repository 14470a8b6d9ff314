#pragma once

#include <string>

namespace Quorrel {

/// What the cross-promotion client is started with: whom it promotes to, for which game, and
/// whether it talks to the debug server. The server addresses and key are settings of the build.
class CrossPromotionConfig {
  public:
    CrossPromotionConfig() = default;
    CrossPromotionConfig(std::string UserId, std::string App, bool isDebug)
        : UserId(std::move(UserId)), App(std::move(App)), isDebug(isDebug) {}

    std::string UserId;
    std::string App;
    bool isDebug = false;
};

}  // namespace Quorrel
