/*
 * Provides two independent services, mobile analytics and crash keys, each with its own slot and
 * default recorder. Replacing one leaves the other as it was. The recorders turn calls into
 * journal entries under their own service names, except for the dependency check, which is only
 * counted and answered through a task. Nothing here makes the other calls wait for that check.
 */
#include "sdk/analytics/MobileAnalytics.h"

#include <stdexcept>

#include "engine/core/Wait.h"
#include "sdk/analytics/AnalyticsRecord.h"

namespace sdk {
namespace {

std::shared_ptr<IMobileAnalytics>& mobileSlot() {
    static std::shared_ptr<IMobileAnalytics> service = std::make_shared<MobileAnalyticsRecorder>();
    return service;
}

std::shared_ptr<ICrashKeys>& crashSlot() {
    static std::shared_ptr<ICrashKeys> service = std::make_shared<CrashKeysRecorder>();
    return service;
}

// The answer is passed by value and so is fixed when the check is made; a change to the control
// while the task waits has no effect on it.
engine::Task<bool> answerNextFrame(bool available) {
    auto frame = engine::nextFrame();
    co_await frame;
    co_return available;
}

}  // namespace

IMobileAnalytics& IMobileAnalytics::current() {
    return *mobileSlot();
}

void IMobileAnalytics::setCurrent(std::shared_ptr<IMobileAnalytics> service) {
    // Ownership moves into the slot, and the previous service is destroyed here unless someone
    // else still holds it.
    mobileSlot() = service ? std::move(service) : std::make_shared<MobileAnalyticsRecorder>();
}

ICrashKeys& ICrashKeys::current() {
    return *crashSlot();
}

void ICrashKeys::setCurrent(std::shared_ptr<ICrashKeys> service) {
    crashSlot() = service ? std::move(service) : std::make_shared<CrashKeysRecorder>();
}

std::shared_ptr<MobileAnalyticsRecorder> MobileAnalyticsRecorder::install() {
    auto recorder = std::make_shared<MobileAnalyticsRecorder>();
    setCurrent(recorder);
    return recorder;
}

engine::Task<bool> MobileAnalyticsRecorder::checkDependencies() {
    ++checks;
    // This function is not a coroutine, so the exception leaves the call itself and the caller
    // never receives a task to await. The check has been counted by then.
    if (control.check == CheckAnswer::Throws)
        throw std::runtime_error("the mobile-analytics SDK failed to start");
    return answerNextFrame(control.check == CheckAnswer::Available);
}

void MobileAnalyticsRecorder::setCollectionEnabled(bool enabled) {
    AnalyticsRecord::append(Service, "setCollectionEnabled", {{"enabled", enabled}});
}

void MobileAnalyticsRecorder::logScreenView(const std::string& screenName, const std::string& screenClass) {
    // A screen view is journaled as an ordinary "logEvent" named "screen_view", so counting
    // logEvent entries includes screen views.
    AnalyticsRecord::append(Service, "logEvent",
                            {{"name", "screen_view"},
                             {"parameters", {{"screen_name", screenName}, {"screen_class", screenClass}}}});
}

void MobileAnalyticsRecorder::logEvent(const std::string& name, const std::vector<Parameter>& parameters) {
    nlohmann::ordered_json params = nlohmann::ordered_json::object();
    // When a name occurs twice, the later value replaces the earlier one in its original position.
    for (const auto& [key, value] : parameters) params[key] = value;
    AnalyticsRecord::append(Service, "logEvent", {{"name", name}, {"parameters", params}});
}

void MobileAnalyticsRecorder::setUserProperty(const std::string& name, const std::string& value) {
    AnalyticsRecord::append(Service, "setUserProperty", {{"name", name}, {"value", value}});
}

std::shared_ptr<CrashKeysRecorder> CrashKeysRecorder::install() {
    auto recorder = std::make_shared<CrashKeysRecorder>();
    setCurrent(recorder);
    return recorder;
}

void CrashKeysRecorder::setCustomKey(const std::string& key, const std::string& value) {
    // Setting the same key again adds another entry, so the last entry for a key is its latest
    // value.
    AnalyticsRecord::append(Service, "setCustomKey", {{"key", key}, {"value", value}});
}

}  // namespace sdk
