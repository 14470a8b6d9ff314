#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Resources;

/// What a key track drives on its node.
enum class TrackProperty { Position, Scale, Rotation, Alpha, Active, Fill };

/// One key: a time in seconds and a value (x alone for one-number properties; x ≠ 0 for active).
struct AnimationKey {
    double time = 0;
    Vec2 value;
};

/// Keys for one property of one node, interpolated linearly (active holds each key's value
/// until the next key).
struct AnimationTrack {
    std::string path;  // relative to the animated node; "" is the node itself
    TrackProperty property = TrackProperty::Position;
    std::string component;  // alpha and fill: the component type to drive; "" takes the first
    std::vector<AnimationKey> keys;

    /// The value at `time`: the first key's before it, the last key's (exactly) after it.
    Vec2 sample(double time) const;
};

/// A call, at a time of the clip, of a method registered by a component of the animated node.
struct AnimationEvent {
    double time = 0;
    std::string method;
    std::string argument;
};

/// A named state of a controller with its clip.
struct AnimationState {
    std::string name;
    double length = 0;
    bool loop = false;
    std::vector<AnimationTrack> tracks;
    std::vector<AnimationEvent> events;  // in time order
};

/// The states an Animator can play, read from resources/Anim/<name>.json:
///
///     {"default": "Idle",
///      "states": [{"name": "Open", "length": 0.3, "loop": false,
///                  "tracks": [{"path": "Panel", "property": "scale", "keys": [[0, [0.5, 0.5]], [0.3, 1]]},
///                             {"path": "Blocker", "property": "active", "keys": [[0, true], [0.3, false]]}],
///                  "events": [{"time": 0.3, "method": "OnOpenEnd", "argument": ""}]}]}
///
/// Properties: "position" (anchored, [x, y]), "scale" ([x, y] or one number), "rotation"
/// (degrees about z), "alpha", "fill" (numbers; optional "component" names the type),
/// "active" (true/false). "length" defaults to the last key or event time; "default" to the
/// first state.
class AnimatorController {
  public:
    /// Parses controller text; throws ResourceError naming `file` and the place of the fault.
    static std::shared_ptr<const AnimatorController> parse(const std::string& file, const std::string& text);
    /// Reads the controller at a resource path ("Anim/DemoUI"). Throws ResourceError.
    static std::shared_ptr<const AnimatorController> load(const Resources& resources, std::string_view path);

    /// The resource path, or the file name given to parse.
    const std::string& path() const { return sourcePath; }
    const std::vector<AnimationState>& states() const { return stateList; }
    /// The state of that name, or null.
    const AnimationState* state(std::string_view name) const;
    const AnimationState& defaultState() const { return stateList[defaultIndex]; }

  private:
    static std::shared_ptr<AnimatorController> read(const std::string& file, const std::string& text);

    std::string sourcePath;
    std::vector<AnimationState> stateList;
    size_t defaultIndex = 0;
};

}  // namespace engine
