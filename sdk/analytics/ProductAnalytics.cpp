/*
 * Keeps the current product-analytics service and a recorder that journals its calls. The recorder
 * holds state that later calls depend on: the provider feeds every following track, and the
 * identified id decides what distinctId returns. The id is not written into tracked events, so a
 * reader must relate them to the "identify" entries by order.
 */
#include "sdk/analytics/ProductAnalytics.h"

#include "engine/platform/Platform.h"
#include "sdk/analytics/AnalyticsRecord.h"

namespace sdk {
namespace {

std::shared_ptr<IProductAnalytics>& slot() {
    static std::shared_ptr<IProductAnalytics> service = std::make_shared<ProductAnalyticsRecorder>();
    return service;
}

}  // namespace

IProductAnalytics& IProductAnalytics::current() {
    return *slot();
}

void IProductAnalytics::setCurrent(std::shared_ptr<IProductAnalytics> service) {
    slot() = service ? std::move(service) : std::make_shared<ProductAnalyticsRecorder>();
}

std::shared_ptr<ProductAnalyticsRecorder> ProductAnalyticsRecorder::install() {
    auto recorder = std::make_shared<ProductAnalyticsRecorder>();
    setCurrent(recorder);
    return recorder;
}

void ProductAnalyticsRecorder::track(const std::string& eventName, const Properties& properties) {
    // Anything but an object, null included, is replaced by an empty object, because the
    // string-keyed writes below need one.
    Properties sent = properties.is_object() ? properties : Properties::object();
    if (provider) {
        // The result is kept in a local because items() only refers to it and the loop needs it
        // alive.
        const Properties super = provider();
        // The provider wins on a shared name, which keeps its place: level=1, gold=5 with a
        // provider giving level=2, vip=0 records level=2, gold=5, vip=0.
        for (const auto& [key, value] : super.items()) sent[key] = value;
    }
    AnalyticsRecord::append(Service, "track", {{"event", eventName}, {"properties", sent}});
}

void ProductAnalyticsRecorder::userSet(const Properties& properties) {
    AnalyticsRecord::append(Service, "userSet", {{"properties", properties}});
}

void ProductAnalyticsRecorder::userSetOnce(const Properties& properties) {
    AnalyticsRecord::append(Service, "userSetOnce", {{"properties", properties}});
}

void ProductAnalyticsRecorder::identify(const std::string& distinctId) {
    identified = distinctId;
    AnalyticsRecord::append(Service, "identify", {{"distinctId", distinctId}});
}

std::string ProductAnalyticsRecorder::distinctId() const {
    // Identifying with an empty id therefore brings back the device's id.
    return identified.empty() ? engine::currentPlatform().device().deviceId : identified;
}

void ProductAnalyticsRecorder::enableAutoTrackAppEnd() {
    autoTrackAppEnd = true;
    AnalyticsRecord::append(Service, "enableAutoTrackAppEnd", Properties::object());
}

void ProductAnalyticsRecorder::setDynamicSuperProperties(SuperPropertiesProvider next) {
    // An empty function turns the merging off, though the journal entry looks the same either way.
    provider = std::move(next);
    AnalyticsRecord::append(Service, "setDynamicSuperProperties", Properties::object());
}

}  // namespace sdk
