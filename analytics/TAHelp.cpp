/*
 * Sends product-analytics events and user properties to the service through one filter, and holds
 * the saved record that carries the country code. Track, UserSet and UserSetOnce pass their map
 * through Filter, log the result in debug mode and hand it on. The record is loaded on first
 * access, and the country lookup fills it in the background.
 */
#include "analytics/TAHelp.h"

#include <exception>
#include <memory>

#include "engine/core/Log.h"
#include "foundation/clock/DateTime.h"
#include "foundation/config/AppConfig.h"
#include "foundation/core/Util.h"
#include "foundation/data/StorageHelp.h"
#include "sdk/analytics/ProductAnalytics.h"

namespace Quorrel {
namespace {

// The maps can carry the player's ids and purchases: only Debug builds write them to the log.
void logMap(const std::string& head, const TAHelp::Properties& properties) {
    if (!Vastrel::AppConfig::debugMode) return;
    engine::Log::info(head + properties.dump(4));
}

}  // namespace

TAHelp::Properties TAHelp::Filter(const Properties& properties) {
    Properties kept = Properties::object();
    // A value that is no object yields an empty map, so the event itself is still sent, without
    // properties.
    if (!properties.is_object()) return kept;
    const std::string minText = Vastrel::DateTime::MinValue().ToRoundTripString();
    for (const auto& [key, value] : properties.items()) {
        // Dates arrive here already as text, so a never-set one is recognised by comparing it with
        // the round-trip text of the minimum date.
        if (value.is_null() || (value.is_string() && value.get<std::string>() == minText)) continue;
        kept[key] = value;
    }
    return kept;
}

void TAHelp::Track(const std::string& eventName, const Properties& properties) {
    const Properties kept = Filter(properties);
    logMap("TAHelp Track " + eventName + " :", kept);
    sdk::IProductAnalytics::current().track(eventName, kept);
}

void TAHelp::UserSet(const Properties& properties) {
    const Properties kept = Filter(properties);
    logMap("TAHelp UserSet: ", kept);
    sdk::IProductAnalytics::current().userSet(kept);
}

void TAHelp::UserSetOnce(const Properties& properties) {
    const Properties kept = Filter(properties);
    logMap("TAHelp UserSetOnce: ", kept);
    sdk::IProductAnalytics::current().userSetOnce(kept);
}

namespace {
std::unique_ptr<TAData>& loadedData() {
    static std::unique_ptr<TAData> data;
    return data;
}
}  // namespace

TAData& TAHelp::Data() {
    auto& data = loadedData();
    if (!data) {
        data = std::make_unique<TAData>();
        Vastrel::Data::StorageHelp::Load(*data);
    }
    return *data;
}

// Destroys the record, so a reference obtained earlier from Data() must not be used afterwards.
void TAHelp::ResetForTest() {
    loadedData().reset();
}

engine::Task<void> TAHelp::FetchCountryCode() {
    TAData& data = Data();
    // A saved null or empty code does not count as known, so the next call looks it up again.
    if (data.CountryCode && !data.CountryCode->empty()) co_return;
    try {
        auto lookup = Vastrel::Util::GetCountryCode();
        data.CountryCode = co_await lookup;
    } catch (const std::exception& e) {
        // The await threw before the assignment, so the record keeps its old code and nothing is
        // saved.
        engine::Log::warning(std::string("TAHelp FetchCountryCode failed: ") + e.what());
        co_return;
    }
    data.Save();
}

}  // namespace Quorrel
