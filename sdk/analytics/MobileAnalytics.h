#pragma once

#include <memory>

#include "engine/core/Task.h"

namespace sdk {

/// The mobile-analytics and crash-report service as the game calls it: one start per run,
/// answered on a later frame.
class MobileAnalytics {
  public:
    virtual ~MobileAnalytics() = default;
    /// True when the service is ready; a failing start throws.
    virtual engine::Task<bool> start() = 0;

    static MobileAnalytics& current();
    /// Replaces the service; null puts a fresh local simulation in its place.
    static void setCurrent(std::shared_ptr<MobileAnalytics> service);
};

/// The local simulation: starts on the next frame unless a test makes the start throw.
class MobileAnalyticsSimulation : public MobileAnalytics {
  public:
    struct Controls {
        bool startThrows = false;
    };
    /// Makes a fresh simulation the current service and hands it to the caller (tests).
    static std::shared_ptr<MobileAnalyticsSimulation> install();

    engine::Task<bool> start() override;

    Controls control;
    int starts = 0;
};

}  // namespace sdk
