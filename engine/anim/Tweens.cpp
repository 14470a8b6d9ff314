/*
 * Builds tweens for positions, scale, component properties, free floats and curved paths. The
 * builders put a getter and setter into a ValueTween, or waypoints into a PathTween, and hand it
 * to launch, which registers it with the current AnimationSystem and wraps it in a handle. They
 * leave the start value unread: begin takes it when the core starts. The kill and count functions
 * pass straight to the AnimationSystem.
 */
#include "engine/anim/Tweens.h"

#include <stdexcept>

#include "engine/anim/AnimationSystem.h"
#include "engine/anim/CatmullRomPath.h"
#include "engine/anim/TweenCore.h"
#include "engine/scene/Node.h"
#include "engine/scene/Properties.h"

namespace engine {
namespace {

// Reads its start value through get in begin, then writes an eased mix of from and to through set
// on each render, so it needs to know nothing about what it drives.
template <class V>
class ValueTween : public detail::TweenCore {
  public:
    std::function<V()> get;
    std::function<void(V)> set;
    V from{}, to{};

  protected:
    void begin() override { from = get(); }
    void render(double localTime, bool atEnd) override {
        // A zero duration goes straight to 1, which avoids a division by zero. Otherwise 0.5 s
        // into a 2 s tween gives p = 0.25 before easing.
        const float p = atEnd || duration <= 0 ? 1.0f : static_cast<float>(localTime / duration);
        set(detail::lerpExact(from, to, applyEase(ease, p)));
    }
};

class PathTween : public detail::TweenCore {
  public:
    Node* node = nullptr;
    PathSpace space = PathSpace::Local;
    std::vector<Vec2> waypoints;
    int resolution = 10;

  protected:
    void begin() override {
        // The curve starts where the node is now, so it can only be built once the delay has
        // passed. Waypoints equal to the point before them are skipped: from (0,0), the list
        // (0,0), (5,0), (5,0) leaves just (0,0), (5,0).
        std::vector<Vec2> points{current()};
        for (Vec2 p : waypoints)
            if (!(p == points.back())) points.push_back(p);
        path.emplace(points, resolution);
    }
    void render(double localTime, bool atEnd) override {
        const float p = atEnd || duration <= 0 ? 1.0f : static_cast<float>(localTime / duration);
        // path is filled by then, because goTo calls begin before the first render.
        const Vec2 at = path->at(applyEase(ease, p));
        space == PathSpace::World ? node->setPosition(at) : node->setLocalPosition(at);
    }

  private:
    Vec2 current() const { return space == PathSpace::World ? node->position() : node->localPosition(); }
    std::optional<CatmullRomPath> path;
};

Node* required(Node* node, const char* what) {
    if (!node) throw std::invalid_argument(std::string("Tweens::") + what + ": no node");
    return node;
}

// Common last step of the builders. A negative duration becomes 0, and the target is set before
// the core is registered. Without a target hasTarget stays false, so targetAlive does not look at
// it.
Tween launch(std::shared_ptr<detail::TweenCore> core, Node* target, double duration) {
    core->duration = duration < 0 ? 0 : duration;
    if (target) {
        core->target = target;
        core->hasTarget = true;
    }
    // The core is still needed for the handle, so it is moved only in the next line.
    AnimationSystem::current().addTween(core);
    return Tween(std::move(core));
}

template <class V>
Tween valueTween(Node* target, std::function<V()> get, std::function<void(V)> set, V to, double duration) {
    auto core = std::make_shared<ValueTween<V>>();
    core->get = std::move(get);
    core->set = std::move(set);
    core->to = to;
    return launch(std::move(core), target, duration);
}

// The lambdas hold the raw node pointer and must not run once the node is destroyed. Passing the
// node as target too lets targetAlive report that loss.
Tween vecTween(Node* node, Vec2 (Node::*get)() const, void (Node::*set)(Vec2), Vec2 to, double duration) {
    return valueTween<Vec2>(
        node, [node, get] { return (node->*get)(); }, [node, set](Vec2 v) { (node->*set)(v); }, to, duration);
}

/// A float tween of a property interface; the component behind it guards the tween.
template <class P>
Tween propertyTween(P* property, float (P::*get)() const, void (P::*set)(float), float to, double duration,
                    const char* what) {
    if (!property) throw std::invalid_argument(std::string("Tweens::") + what + ": no property");
    // A property that is not a Component yields null here. Its tween then has neither target nor
    // guard, so the caller must keep the property alive until the tween ends.
    auto* component = dynamic_cast<Component*>(property);
    Tween t = valueTween<float>(
        component ? component->node() : nullptr, [property, get] { return (property->*get)(); },
        [property, set](float v) { (property->*set)(v); }, to, duration);
    if (component) {
        // A component can be destroyed while its node lives on, which the target alone would not
        // reveal.
        t.core()->guard = Ref<Object>(component);
        t.core()->hasGuard = true;
    }
    return t;
}

// Looks the property up at the time of the call, not when the tween starts, and throws
// invalid_argument for a null node or a node without such a property.
template <class P>
P* propertyOf(Node* node, const char* what) {
    P* p = required(node, what)->get<P>();
    if (!p)
        throw std::invalid_argument(std::string("Tweens::") + what + ": " + node->path() +
                                    " has no such property");
    return p;
}

}  // namespace

Tween Tweens::move(Node* node, Vec2 to, double duration) {
    return vecTween(required(node, "move"), &Node::anchoredPosition, &Node::setAnchoredPosition, to,
                    duration);
}

Tween Tweens::moveLocal(Node* node, Vec2 to, double duration) {
    return vecTween(required(node, "moveLocal"), &Node::localPosition, &Node::setLocalPosition, to, duration);
}

Tween Tweens::moveWorld(Node* node, Vec2 to, double duration) {
    return vecTween(required(node, "moveWorld"), &Node::position, &Node::setPosition, to, duration);
}

Tween Tweens::scale(Node* node, Vec2 to, double duration) {
    // The cast picks the overload of setLocalScale that takes a Vec2.
    return vecTween(required(node, "scale"), &Node::localScale,
                    static_cast<void (Node::*)(Vec2)>(&Node::setLocalScale), to, duration);
}

Tween Tweens::scale(Node* node, float to, double duration) {
    return scale(node, Vec2{to, to}, duration);
}

Tween Tweens::fade(Node* node, float to, double duration) {
    return fade(propertyOf<AlphaProperty>(node, "fade"), to, duration);
}

Tween Tweens::fade(AlphaProperty* property, float to, double duration) {
    return propertyTween(property, &AlphaProperty::alpha, &AlphaProperty::setAlpha, to, duration, "fade");
}

Tween Tweens::fill(Node* node, float to, double duration) {
    return fill(propertyOf<FillProperty>(node, "fill"), to, duration);
}

Tween Tweens::fill(FillProperty* property, float to, double duration) {
    return propertyTween(property, &FillProperty::fillAmount, &FillProperty::setFillAmount, to, duration,
                         "fill");
}

Tween Tweens::value(Node* node, float to, double duration) {
    return value(propertyOf<ValueProperty>(node, "value"), to, duration);
}

Tween Tweens::value(ValueProperty* property, float to, double duration) {
    return propertyTween(property, &ValueProperty::value, &ValueProperty::setValue, to, duration, "value");
}

Tween Tweens::to(std::function<float()> getter, std::function<void(float)> setter, float to,
                 double duration) {
    // Checked early because an empty std::function would throw only when called, far from the code
    // that passed it.
    if (!getter || !setter) throw std::invalid_argument("Tweens::to: needs a getter and a setter");
    return valueTween<float>(nullptr, std::move(getter), std::move(setter), to, duration);
}

Tween Tweens::path(Node* node, std::vector<Vec2> waypoints, double duration, int resolution,
                   PathSpace space) {
    auto core = std::make_shared<PathTween>();
    core->node = required(node, "path");
    core->waypoints = std::move(waypoints);
    core->resolution = resolution;
    core->space = space;
    return launch(std::move(core), node, duration);
}

Sequence Tweens::sequence() {
    return Sequence::create();
}

int Tweens::kill(Node* node, bool complete) {
    // A null node counts as nothing stopped, and the animation system is not asked for.
    return node ? AnimationSystem::current().killTweens(node, complete) : 0;
}

void Tweens::killAll() {
    AnimationSystem::current().killAllTweens();
}

size_t Tweens::runningCount() {
    return AnimationSystem::current().runningTweenCount();
}

}  // namespace engine
