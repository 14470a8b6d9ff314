/*
 * Keeps one process-wide journal of calls and mirrors each call to a file as a line of JSON.
 * append writes the file line first and then stores the call, while calls and callsOf read only
 * the copy in memory. The path is worked out anew on each append, so a changed setting takes
 * effect with the next call.
 */
#include "sdk/analytics/AnalyticsRecord.h"

#include <fstream>

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/platform/Platform.h"

namespace sdk {
namespace {

std::vector<AnalyticsCall>& journal() {
    static std::vector<AnalyticsCall> calls;
    return calls;
}

// A long run must not grow without bound; the file keeps everything.
constexpr size_t journalLimit = 4096;

}  // namespace

void AnalyticsRecord::append(std::string service, std::string call, nlohmann::ordered_json args) {
    auto& calls = journal();
    // With 4096 calls held, the oldest 2048 go and the new one becomes number 2049. Dropping half
    // at once keeps the shifting rare, but it invalidates iterators into calls().
    if (calls.size() >= journalLimit) calls.erase(calls.begin(), calls.begin() + journalLimit / 2);
    const auto path = file();
    if (!path.empty()) {
        nlohmann::ordered_json line;
        line["service"] = service;
        line["call"] = call;
        line["args"] = args;
        std::ofstream out(path, std::ios::app);
        out << line.dump() << '\n';
        if (!out) engine::Log::error("AnalyticsRecord cannot write " + path.string());
    }
    // The parameters are moved only here because the file line above still reads them.
    calls.push_back({std::move(service), std::move(call), std::move(args)});
}

const std::vector<AnalyticsCall>& AnalyticsRecord::calls() {
    return journal();
}

std::vector<AnalyticsCall> AnalyticsRecord::callsOf(const std::string& service) {
    std::vector<AnalyticsCall> of;
    for (const auto& c : journal())
        if (c.service == service) of.push_back(c);
    return of;
}

void AnalyticsRecord::clear() {
    journal().clear();
}

std::filesystem::path AnalyticsRecord::file() {
    const std::string named = engine::Settings::getString(RecordFileSetting);
    if (!named.empty()) return named;
#ifdef NDEBUG
    return {};
#else
    if (!engine::hasCurrentPlatform()) return {};
    return engine::currentPlatform().dataFolder() / "analytics.jsonl";
#endif
}

}  // namespace sdk
