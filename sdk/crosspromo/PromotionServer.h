#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/RecentLog.h"
#include "engine/core/Task.h"

namespace sdk {

/// The cross-promotion server as the game calls it: told who asks, then asked for its
/// information, which answers on a later frame.
class PromotionServer {
  public:
    virtual ~PromotionServer() = default;
    virtual void init(std::string userId, std::string appName) = 0;
    /// True when the server's information arrived.
    virtual engine::Task<bool> fetchServerInfo() = 0;

    static PromotionServer& current();
    /// Replaces the server; null puts a fresh local simulation in its place.
    static void setCurrent(std::shared_ptr<PromotionServer> server);
};

/// The local simulation: the server never answers unless a test scripts it.
class PromotionServerSimulation : public PromotionServer {
  public:
    struct Controls {
        bool serverInfoArrives = false;
    };
    /// Makes a fresh simulation the current server and hands it to the caller (tests).
    static std::shared_ptr<PromotionServerSimulation> install();

    void init(std::string userId, std::string appName) override;
    engine::Task<bool> fetchServerInfo() override;

    Controls control;
    /// The user id of each start.
    engine::RecentLog<std::string> inits;
    int fetches = 0;
};

}  // namespace sdk
