#include "sdk/analytics/MobileAnalytics.h"

#include <stdexcept>

#include "engine/core/Wait.h"

namespace sdk {
namespace {

std::shared_ptr<MobileAnalytics>& slot() {
    static std::shared_ptr<MobileAnalytics> service = std::make_shared<MobileAnalyticsSimulation>();
    return service;
}

engine::Task<bool> readyNextFrame() {
    auto frame = engine::nextFrame();
    co_await frame;
    co_return true;
}

}  // namespace

MobileAnalytics& MobileAnalytics::current() {
    return *slot();
}

void MobileAnalytics::setCurrent(std::shared_ptr<MobileAnalytics> service) {
    slot() = service ? std::move(service) : std::make_shared<MobileAnalyticsSimulation>();
}

std::shared_ptr<MobileAnalyticsSimulation> MobileAnalyticsSimulation::install() {
    auto simulation = std::make_shared<MobileAnalyticsSimulation>();
    setCurrent(simulation);
    return simulation;
}

engine::Task<bool> MobileAnalyticsSimulation::start() {
    ++starts;
    if (control.startThrows) throw std::runtime_error("the mobile-analytics SDK failed to start");
    return readyNextFrame();
}

}  // namespace sdk
