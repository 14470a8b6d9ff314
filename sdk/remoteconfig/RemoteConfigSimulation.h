#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/ServiceHook.h"
#include "sdk/remoteconfig/RemoteConfig.h"

namespace sdk {

/// The local stand-in for the remote-configuration service. A fetch is answered on a later
/// frame from "remote_config.json" in the data folder (origin Remote; a copy of it is kept),
/// else from that copy (Cached), else with no values (Default). A file that does not hold a
/// JSON object is a logged error naming it and counts as absent. Tests script the answer
/// through the controls below and read back what the game sent.
class RemoteConfigSimulation : public RemoteConfig {
  public:
    static constexpr const char* FileName = "remote_config.json";
    static constexpr const char* CopyName = "remote_config.cached.json";
    static constexpr const char* AssignmentId = "local-simulation";

    RemoteConfigSimulation();

    void setCustomUserId(std::string id) override;
    void fetchConfigs(nlohmann::json userAttributes, nlohmann::json appAttributes) override;

    // What the game sent.
    const std::string& customUserId() const { return userId; }
    /// The attribute sets of the latest fetch (null before the first).
    const nlohmann::json& userAttributes() const { return lastUser; }
    const nlohmann::json& appAttributes() const { return lastApp; }
    int fetchCount() const { return fetches; }
    /// Fetches started and not yet answered.
    size_t pending() const { return waiting.size(); }

    // Test controls.
    /// Real seconds between a fetch and its answer (0: the next frame).
    void setLatency(double seconds) { latency = seconds < 0 ? 0 : seconds; }
    /// Fetches started from now on are never answered (an offline device).
    void setNeverAnswer(bool never) { neverAnswer = never; }
    /// Answers with this origin whatever the files say: Remote and Cached still take the
    /// file's or the copy's values when they can be read, and no values otherwise.
    void forceOrigin(std::optional<ConfigOrigin> origin) { forced = origin; }

  private:
    struct Waiting {
        double due;
        uint64_t frame;
    };
    void poll();
    ConfigResponse answer() const;

    std::string userId;
    nlohmann::json lastUser, lastApp;
    int fetches = 0;
    double latency = 0;
    bool neverAnswer = false;
    std::optional<ConfigOrigin> forced;
    std::vector<Waiting> waiting;
    engine::ServiceHook hook;
};

}  // namespace sdk
