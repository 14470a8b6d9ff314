/*
 * Turns controller JSON into the states, tracks and events an animator plays, and samples a track
 * at a given time. Both parse and load go through read, which hands each state to a Reader; the
 * Reader works down from state to track to key and event, passing along the JSON pointer of its
 * place. The first fault throws a ResourceError, so a caller gets either a fully checked
 * controller or none. Other code leans on those checks: a controller that was read has at least
 * one state, and its tracks have at least one key, in time order.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/res/ResourceError.h"
#include "engine/res/Resources.h"

namespace engine {
namespace {

using nlohmann::json;

// A new property needs a row here, a larger array size, its name in the error text of track, and a
// case in value unless one plain number suits it, which is what the default branch there reads.
constexpr std::array<std::pair<std::string_view, TrackProperty>, 6> kProperties{{
    {"position", TrackProperty::Position},
    {"scale", TrackProperty::Scale},
    {"rotation", TrackProperty::Rotation},
    {"alpha", TrackProperty::Alpha},
    {"active", TrackProperty::Active},
    {"fill", TrackProperty::Fill},
}};

/// Reads one controller file, reporting faults as "<file> <JSON pointer>: <what>".
class Reader {
  public:
    explicit Reader(std::string file) : file(std::move(file)) {}

    // An empty `at` stands for the document root and is shown as "/". Because this never returns,
    // the checks below can go on to read the value without an else.
    [[noreturn]] void fail(const std::string& at, const std::string& what) const {
        throw ResourceError(file + " " + (at.empty() ? "/" : at) + ": " + what);
    }

    // The type is tested first because get<double> on text, for example, would throw the JSON
    // library's own exception, without the file and place.
    double time(const json& v, const std::string& at) const {
        if (!v.is_number() || v.get<double>() < 0) fail(at, "a time must be a number of seconds, 0 or more");
        return v.get<double>();
    }

    // Converting a double beyond float's range is undefined, so such a number is refused first.
    float toFloat(const json& v, const std::string& at) const {
        const double d = v.get<double>();
        // Written as a negated <= so that a NaN, which fails the comparison, is refused as well.
        if (!(std::fabs(d) <= std::numeric_limits<float>::max()))
            fail(at, "number " + v.dump() + " is too large");
        return static_cast<float>(d);
    }

    // One-number properties use x and leave y at 0, and active becomes 1 or 0 in x. A scale given
    // as one number fills both axes, so 1 reads as (1, 1), while a position must have two.
    Vec2 value(const json& v, TrackProperty property, const std::string& at) const {
        switch (property) {
            case TrackProperty::Active:
                if (!v.is_boolean()) fail(at, "an active key must be true or false");
                return {v.get<bool>() ? 1.0f : 0.0f, 0};
            case TrackProperty::Position:
            case TrackProperty::Scale:
                if (property == TrackProperty::Scale && v.is_number())
                    return {toFloat(v, at), toFloat(v, at)};
                // The size is tested before v[0] and v[1] are read, since indexing a const JSON
                // array out of range is undefined.
                if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
                    fail(at, "a key value must be [x, y]");
                return {toFloat(v[0], at), toFloat(v[1], at)};
            default:
                if (!v.is_number()) fail(at, "a key value must be a number");
                return {toFloat(v, at), 0};
        }
    }

    // The property is read before the keys because it decides which form of value a key may take.
    // A path or component left out stays empty.
    AnimationTrack track(const json& t, const std::string& at) const {
        if (!t.is_object()) fail(at, "a track must be an object");
        AnimationTrack track;
        if (t.contains("path")) {
            if (!t.at("path").is_string()) fail(at + "/path", "path must be text");
            track.path = t.at("path").get<std::string>();
        }
        if (!t.contains("property") || !t.at("property").is_string())
            fail(at, "a track needs a \"property\"");
        const std::string name = t.at("property").get<std::string>();
        auto found =
            std::find_if(kProperties.begin(), kProperties.end(), [&](auto& p) { return p.first == name; });
        if (found == kProperties.end())
            fail(at + "/property",
                 "unknown property \"" + name + "\" (position, scale, rotation, alpha, active or fill)");
        track.property = found->second;
        if (t.contains("component")) {
            if (!t.at("component").is_string()) fail(at + "/component", "component must be a type name");
            track.component = t.at("component").get<std::string>();
        }
        // An empty list is refused here because state() takes the last key's time without testing
        // that there is one.
        if (!t.contains("keys") || !t.at("keys").is_array() || t.at("keys").empty())
            fail(at, "a track needs a list of \"keys\"");
        const json& keys = t.at("keys");
        for (size_t i = 0; i < keys.size(); ++i) {
            const std::string k = at + "/keys/" + std::to_string(i);
            if (!keys[i].is_array() || keys[i].size() != 2) fail(k, "a key must be [time, value]");
            AnimationKey key{time(keys[i][0], k + "/0"), value(keys[i][1], track.property, k + "/1")};
            // Equal times pass and make a jump: with keys at 0, 1, 1 and 2 s, the value nears the
            // second key's just before 1 s and is the third key's at 1 s.
            if (!track.keys.empty() && key.time < track.keys.back().time)
                fail(k, "keys must be in time order");
            track.keys.push_back(key);
        }
        return track;
    }

    // Here the time is tested for presence alone; time() then checks its type and sign and names
    // the member at fault. An empty method name is refused, while a missing argument reads as
    // empty text.
    AnimationEvent event(const json& e, const std::string& at) const {
        if (!e.is_object() || !e.contains("time") || !e.contains("method") || !e.at("method").is_string() ||
            e.at("method").get<std::string>().empty())
            fail(at, "an event needs a \"time\" and a \"method\"");
        AnimationEvent event{time(e.at("time"), at + "/time"), e.at("method").get<std::string>(), ""};
        if (e.contains("argument")) {
            if (!e.at("argument").is_string()) fail(at + "/argument", "argument must be text");
            event.argument = e.at("argument").get<std::string>();
        }
        return event;
    }

    AnimationState state(const json& s, const std::string& at) const {
        if (!s.is_object()) fail(at, "a state must be an object");
        if (!s.contains("name") || !s.at("name").is_string() || s.at("name").get<std::string>().empty())
            fail(at, "a state needs a \"name\"");
        AnimationState state;
        state.name = s.at("name").get<std::string>();
        if (s.contains("loop")) {
            if (!s.at("loop").is_boolean()) fail(at + "/loop", "loop must be true or false");
            state.loop = s.at("loop").get<bool>();
        }
        // The latest key or event time, used as the length when the file gives none: keys up to
        // 0.3 and an event at 0.5 make a clip of 0.5 s.
        double last = 0;
        if (s.contains("tracks")) {
            const json& tracks = s.at("tracks");
            if (!tracks.is_array()) fail(at + "/tracks", "tracks must be a list");
            for (size_t i = 0; i < tracks.size(); ++i) {
                state.tracks.push_back(track(tracks[i], at + "/tracks/" + std::to_string(i)));
                last = std::max(last, state.tracks.back().keys.back().time);
            }
        }
        if (s.contains("events")) {
            const json& events = s.at("events");
            if (!events.is_array()) fail(at + "/events", "events must be a list");
            for (size_t i = 0; i < events.size(); ++i) {
                state.events.push_back(event(events[i], at + "/events/" + std::to_string(i)));
                last = std::max(last, state.events.back().time);
            }
            // The file may list events in any order. The sort is stable so that events at the same
            // time keep their order in the file.
            std::stable_sort(state.events.begin(), state.events.end(),
                             [](auto& a, auto& b) { return a.time < b.time; });
        }
        // A given length replaces the derived one without being compared with it.
        state.length = s.contains("length") ? time(s.at("length"), at + "/length") : last;
        // Tested once the length is settled, so a looping state whose keys and events all lie at 0
        // is refused too, unless it gives a length.
        if (state.loop && state.length <= 0) fail(at, "a looping state needs a length above 0");
        return state;
    }

  private:
    std::string file;
};

}  // namespace

Vec2 AnimationTrack::sample(double time) const {
    if (keys.empty()) return {};
    // These two returns leave a time strictly between the first and the last key, so the search
    // below finds a key that is neither the first nor the end, and `next - 1` exists.
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // The last key at or before `time`.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](double t, const AnimationKey& k) { return t < k.time; });
    const AnimationKey& a = *(next - 1);
    // Active is a switch with nothing in between, so it skips the blend. The time test keeps the
    // division below from dividing by zero.
    if (property == TrackProperty::Active || next->time <= a.time) return a.value;
    // With keys 0.5 at 0 s and 1 at 0.3 s, a time of 0.15 gives u = 0.5 and a value of 0.75.
    const float u = static_cast<float>((time - a.time) / (next->time - a.time));
    return a.value + (next->value - a.value) * u;
}

std::shared_ptr<const AnimatorController> AnimatorController::parse(const std::string& file,
                                                                    const std::string& text) {
    return read(file, text);
}

// Returns the controller still mutable so that load can replace its source path; parse and load
// both hand it out as const.
std::shared_ptr<AnimatorController> AnimatorController::read(const std::string& file,
                                                             const std::string& text) {
    const json root = parseResourceJson(file, text);
    Reader reader(file);
    if (!root.is_object()) reader.fail("", "a controller must be a JSON object");
    if (!root.contains("states") || !root.at("states").is_array() || root.at("states").empty())
        reader.fail("", "a controller needs a non-empty list of \"states\"");
    auto controller = std::make_shared<AnimatorController>();
    controller->sourcePath = file;
    const json& states = root.at("states");
    for (size_t i = 0; i < states.size(); ++i) {
        const std::string at = "/states/" + std::to_string(i);
        AnimationState s = reader.state(states[i], at);
        // The lookup must come before the state is added, or each state would find itself.
        if (controller->state(s.name)) reader.fail(at + "/name", "state \"" + s.name + "\" appears twice");
        controller->stateList.push_back(std::move(s));
    }
    // Without a default the index stays 0, the first state, which exists because an empty list was
    // refused above.
    if (root.contains("default")) {
        const json& d = root.at("default");
        const AnimationState* s = d.is_string() ? controller->state(d.get<std::string>()) : nullptr;
        if (!s) reader.fail("/default", "default must name one of the states");
        // The list no longer grows, so `s` still points into it and its distance from the start is
        // the index: the third state gives 2.
        controller->defaultIndex = static_cast<size_t>(s - controller->stateList.data());
    }
    return controller;
}

// Errors name the file with its extension, while the finished controller reports the path as it
// was asked for, so the source path is overwritten after reading.
std::shared_ptr<const AnimatorController> AnimatorController::load(const Resources& resources,
                                                                   std::string_view path) {
    const std::string file = std::string(path) + ".json";
    auto text = resources.text(path);
    if (!text) throw ResourceError(file + ": controller not found");
    auto controller = read(file, *text);
    controller->sourcePath = std::string(path);
    return controller;
}

// The pointer leads into stateList, so whoever keeps it must keep the controller alive as well, as
// Animator does by holding both.
const AnimationState* AnimatorController::state(std::string_view name) const {
    for (auto& s : stateList)
        if (s.name == name) return &s;
    return nullptr;
}

}  // namespace engine
