/*
 * Holds the current attribution service in one shared slot and implements the recorder that fills
 * it by default. Setup calls, ids and events become journal entries, while AFLog goes to the
 * engine log instead. startSDK only schedules the conversion data, so initSDK must have stored a
 * living receiver by the time they fall due, or nobody gets them.
 */
#include "sdk/analytics/Attribution.h"

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "sdk/analytics/AnalyticsRecord.h"

namespace sdk {
namespace {

std::shared_ptr<IAttribution>& slot() {
    static std::shared_ptr<IAttribution> service = std::make_shared<AttributionRecorder>();
    return service;
}

}  // namespace

IAttribution& IAttribution::current() {
    return *slot();
}

void IAttribution::setCurrent(std::shared_ptr<IAttribution> service) {
    // The slot never holds null, so current() can dereference it unchecked. A reference taken from
    // current() before the swap stays valid only while someone else owns the old service.
    slot() = service ? std::move(service) : std::make_shared<AttributionRecorder>();
}

std::shared_ptr<AttributionRecorder> AttributionRecorder::install() {
    auto recorder = std::make_shared<AttributionRecorder>();
    setCurrent(recorder);
    return recorder;
}

void AttributionRecorder::setIsDebug(bool debug) {
    AnalyticsRecord::append(Service, "setIsDebug", {{"debug", debug}});
}

void AttributionRecorder::initSDK(const std::string& devKey, const std::string& appId,
                                  std::weak_ptr<IAttributionCallbacks> callbacks) {
    hasDevKey = !devKey.empty();
    hasAppId = !appId.empty();
    receiver = std::move(callbacks);
    AnalyticsRecord::append(Service, "initSDK", nlohmann::ordered_json::object());
}

void AttributionRecorder::startSDK() {
    AnalyticsRecord::append(Service, "startSDK", nlohmann::ordered_json::object());
    if (!control.conversion) return;
    // The receiver is read when the data arrive: a restart in between has put its own in place.
    due.later(control.latencyFrames, [this, data = *control.conversion] {
        // The data were copied when startSDK ran, so changing control.conversion afterwards does
        // not alter this delivery. If the receiver has been destroyed, the lock fails and the data
        // are dropped.
        if (auto target = receiver.lock()) target->onConversionDataSuccess(data);
    });
}

void AttributionRecorder::setCustomerUserId(const std::string& id) {
    AnalyticsRecord::append(Service, "setCustomerUserId", {{"id", id}});
}

void AttributionRecorder::sendEvent(const std::string& eventName, const Values& values) {
    nlohmann::ordered_json map = nlohmann::ordered_json::object();
    // A repeated key keeps its first place and takes its last value: a=1, b=2, a=3 is recorded as
    // a=3, b=2.
    for (const auto& [key, value] : values) map[key] = value;
    AnalyticsRecord::append(Service, "sendEvent", {{"name", eventName}, {"values", map}});
}

void AttributionRecorder::AFLog(const std::string& method, const std::string& text) {
    engine::Log::info(method + ": " + text);
}

}  // namespace sdk
