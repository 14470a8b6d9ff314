#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/RecentLog.h"
#include "engine/core/Task.h"

namespace sdk {

/// The store's purchasing service as the game calls it: products registered at start, and a
/// restore of earlier purchases that answers on a later frame.
class Store {
  public:
    virtual ~Store() = default;
    virtual void initProducts(std::vector<std::string> productIds) = 0;
    /// True when the earlier purchases were restored.
    virtual engine::Task<bool> restore() = 0;

    static Store& current();
    /// Replaces the store; null puts a fresh local simulation in its place.
    static void setCurrent(std::shared_ptr<Store> store);
};

/// The local simulation: a restore fails unless a test scripts it; registrations and restores
/// are kept for tests to read.
class StoreSimulation : public Store {
  public:
    struct Controls {
        bool restoreSucceeds = false;
    };
    /// Makes a fresh simulation the current store and hands it to the caller (tests).
    static std::shared_ptr<StoreSimulation> install();

    void initProducts(std::vector<std::string> productIds) override;
    engine::Task<bool> restore() override;

    Controls control;
    /// The product ids of each registration.
    engine::RecentLog<std::vector<std::string>> registrations;
    int restores = 0;
};

}  // namespace sdk
