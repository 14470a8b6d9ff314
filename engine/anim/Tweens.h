#pragma once

#include <functional>
#include <vector>

#include "engine/anim/Sequence.h"
#include "engine/anim/Tween.h"
#include "engine/core/Math.h"

namespace engine {

class Node;
class AlphaProperty;
class FillProperty;
class ValueProperty;

/// Which position a path tween moves: the node's local position or its world position.
enum class PathSpace { Local, World };

/// The tween library: each function starts a tween of `duration` seconds from the current
/// value (read when any delay has passed) to the given end value, with the OutQuad ease on
/// scaled game time unless the returned handle says otherwise. Tweens advance in the
/// animation step of each frame, before the animators. Every function needs a running engine.
class Tweens {
  public:
    /// The anchored position (the rect's own coordinates in its parent).
    static Tween move(Node* node, Vec2 to, double duration);
    /// The local position (relative to the parent's pivot).
    static Tween moveLocal(Node* node, Vec2 to, double duration);
    /// The world position.
    static Tween moveWorld(Node* node, Vec2 to, double duration);
    static Tween scale(Node* node, Vec2 to, double duration);
    static Tween scale(Node* node, float to, double duration);
    /// Alpha of the node's first alpha property, or of the given one (clamped by it).
    static Tween fade(Node* node, float to, double duration);
    static Tween fade(AlphaProperty* property, float to, double duration);
    /// Fill amount of the node's first fill property, or of the given one (clamped by it).
    static Tween fill(Node* node, float to, double duration);
    static Tween fill(FillProperty* property, float to, double duration);
    /// The value of a slider-like property.
    static Tween value(Node* node, float to, double duration);
    static Tween value(ValueProperty* property, float to, double duration);
    /// Any float through a getter and a setter. It has no target unless one is set.
    static Tween to(std::function<float()> getter, std::function<void(float)> setter, float to,
                    double duration);
    /// Along a Catmull-Rom curve from the node's current position through `waypoints`,
    /// sampled with `resolution` pieces per segment, at constant speed.
    static Tween path(Node* node, std::vector<Vec2> waypoints, double duration, int resolution = 10,
                      PathSpace space = PathSpace::Local);
    /// An empty timeline to fill with append, join, appendInterval and appendCallback.
    static Sequence sequence();

    /// Stops every running tween whose target is `node` (those inside sequences excepted);
    /// with `complete` they jump to their end values first. Returns how many were stopped.
    static int kill(Node* node, bool complete = false);
    /// Stops every tween of the running engine without completing it.
    static void killAll();
    static size_t runningCount();
};

}  // namespace engine
