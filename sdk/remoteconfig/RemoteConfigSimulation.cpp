/*
 * Answers config fetches from files in the data folder. fetchConfigs() records what was sent and
 * queues a waiting entry; poll(), run by the service hook, removes the entries that are due and
 * passes one answer() for each to complete(). The files and the forced origin are read when the
 * answer is made, so changes between the fetch and its answer count.
 */
#include "sdk/remoteconfig/RemoteConfigSimulation.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/Files.h"
#include "engine/platform/Platform.h"

namespace sdk {
namespace {

// The JSON object in the data folder's `name`, in the order it was written; nothing when it is
// absent or unreadable.
std::optional<nlohmann::ordered_json> readObject(const char* name) {
    if (!engine::hasCurrentPlatform()) return std::nullopt;
    auto text = engine::Files::read(engine::currentPlatform().dataFolder() / name);
    if (!text) return std::nullopt;
    auto parsed = nlohmann::ordered_json::parse(*text, nullptr, /*allow_exceptions=*/false);
    if (!parsed.is_object()) {
        engine::Log::error(std::string("RemoteConfig: ") + name +
                           " does not hold a JSON object; ignoring it");
        return std::nullopt;
    }
    return parsed;
}

ConfigResponse answerOf(ConfigOrigin origin, const nlohmann::ordered_json& values) {
    // Parsing the dump again yields the name-sorted config, while the dump itself carries the
    // original member order as orderedText.
    return {origin, nlohmann::json::parse(values.dump()), RemoteConfigSimulation::AssignmentId,
            values.dump()};
}

void keepCopy(const nlohmann::ordered_json& config) {
    // Needs a current platform. answer() gets here only after readObject() succeeded, which has
    // already checked for one.
    engine::Files::writeAtomic(engine::currentPlatform().dataFolder() / RemoteConfigSimulation::CopyName,
                               config.dump(2));
}

}  // namespace

RemoteConfigSimulation::RemoteConfigSimulation() : hook([this] { poll(); }) {}

void RemoteConfigSimulation::setCustomUserId(std::string id) {
    userId = std::move(id);
}

void RemoteConfigSimulation::fetchConfigs(nlohmann::json userAttributes, nlohmann::json appAttributes) {
    lastUser = std::move(userAttributes);
    lastApp = std::move(appAttributes);
    ++fetches;
    // The fetch is still counted and its attributes kept, but nothing is queued, so pending() does
    // not grow.
    if (neverAnswer) return;
    // Without an engine the fetch is dropped, not postponed: fetchCompleted will not fire for it.
    if (!hook.ensureInstalled()) {
        engine::Log::warning("RemoteConfig: no engine is running to answer the fetch");
        return;
    }
    waiting.push_back({engine::Time::realtimeSinceStartup() + latency, engine::Time::frameCount()});
}

ConfigResponse RemoteConfigSimulation::answer() const {
    // Unforced, the search runs remote file, then copy, then Default. A forced origin never falls
    // through to the next: forced Remote without a readable file gives Remote with no values, even
    // if a copy exists.
    const ConfigOrigin wanted = forced.value_or(ConfigOrigin::Remote);
    ConfigResponse response;
    if (wanted == ConfigOrigin::Remote) {
        if (auto remote = readObject(FileName)) {
            keepCopy(*remote);
            return answerOf(ConfigOrigin::Remote, *remote);
        }
        if (forced) return {ConfigOrigin::Remote, nlohmann::json::object(), AssignmentId};
    }
    if (wanted != ConfigOrigin::Default) {
        if (auto copy = readObject(CopyName)) return answerOf(ConfigOrigin::Cached, *copy);
        if (forced) return {ConfigOrigin::Cached, nlohmann::json::object(), AssignmentId};
    }
    // The untouched response: origin Default, no values and an empty assignment id.
    return response;
}

void RemoteConfigSimulation::poll() {
    const double now = engine::Time::realtimeSinceStartup();
    const uint64_t frame = engine::Time::frameCount();
    size_t due = 0;
    // Never in the frame the fetch was made, and in the order the fetches were made.
    std::erase_if(waiting, [&](const Waiting& w) {
        // With latency 0 a fetch made in frame 10 is ready at the first poll of a later frame.
        // With latency 0.5 made at 3.0 seconds, it also has to wait until 3.5.
        const bool ready = w.frame < frame && w.due <= now;
        if (ready) ++due;
        return ready;
    });
    // A listener may start another fetch; it waits for a later frame.
    for (size_t i = 0; i < due; ++i) complete(answer());
}

}  // namespace sdk
