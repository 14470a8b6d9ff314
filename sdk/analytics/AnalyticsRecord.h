#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace sdk {

/// One call a stand-in of an analytics service received: maps keep the order they were built in.
struct AnalyticsCall {
    std::string service;
    std::string call;
    nlohmann::ordered_json args;
    bool operator==(const AnalyticsCall&) const = default;
};

/// The shared journal of the analytics stand-ins: every call in order, in memory for tests and as
/// one JSON line per call in the record file.
class AnalyticsRecord {
  public:
    /// The setting that names the record file; without it Debug builds write "analytics.jsonl"
    /// in the data folder and Release builds write no file.
    static constexpr const char* RecordFileSetting = "analytics.recordFile";

    static void append(std::string service, std::string call, nlohmann::ordered_json args);
    static const std::vector<AnalyticsCall>& calls();
    /// The calls one service received, in order.
    static std::vector<AnalyticsCall> callsOf(const std::string& service);
    /// Forgets the calls held in memory; the file keeps its lines.
    static void clear();
    /// The file lines go to, or empty when none is written.
    static std::filesystem::path file();
};

}  // namespace sdk
