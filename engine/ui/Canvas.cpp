/*
 * Maps between screen pixels and world units, and settles which canvas decides the sorting order
 * of a nested one. A root canvas is laid out once, in awake, at a fixed reference size, and the
 * static conversions fit that size to the current screen. They read the screen size afresh on each
 * call, so a resized screen needs no notice.
 */
#include "engine/ui/Canvas.h"

#include <algorithm>
#include <typeinfo>

#include "engine/platform/HeadlessPlatform.h"
#include "engine/platform/Platform.h"
#include "engine/scene/Node.h"

namespace engine {

ENGINE_COMPONENT(Canvas);

namespace {

// The device facts of the platforms that keep them in the open, read in place: a copy of
// them all carries eight strings, and the screen's size is asked for every point drawn.
const DeviceInfo* keptInfo(Platform& platform) {
    static const Platform* seen = nullptr;
    static const std::type_info* seenType = nullptr;
    static const DeviceInfo* info = nullptr;
    // The type is compared as well as the address, because a new platform of another type may be
    // created where an old one was. On the first call the address differs, so the null type
    // pointer is not read.
    if (&platform != seen || typeid(platform) != *seenType) {
        seen = &platform;
        seenType = &typeid(platform);
        if (auto* headless = dynamic_cast<HeadlessPlatform*>(&platform))
            info = &headless->info;
        else if (auto* system = dynamic_cast<SystemPlatform*>(&platform))
            info = &system->info;
        else
            info = nullptr;
    }
    return info;
}

}  // namespace

// Disabled canvases above do not count, so a canvas whose ancestors are all disabled is a root.
bool Canvas::isRootCanvas() const {
    for (Node* n = node()->parent(); n; n = n->parent())
        if (auto* c = n->get<Canvas>(); c && c->enabled()) return false;
    return true;
}

int Canvas::effectiveSortingOrder() const {
    if (overrideSorting || isRootCanvas()) return sortingOrder;
    // The nearest enabled canvas above answers for itself, and the recursion ends at one that
    // overrides or is a root.
    for (Node* n = node()->parent(); n; n = n->parent())
        if (auto* c = n->get<Canvas>(); c && c->enabled()) return c->effectiveSortingOrder();
    return sortingOrder;
}

void Canvas::awake() {
    if (!isRootCanvas()) return;
    Node* n = node();
    n->setAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    n->setPivot({0.5f, 0.5f});
    // In world units this comes to 10.8 by 19.2 after the scale below.
    n->setSizeDelta({kReferenceWidth, kReferenceHeight});
    n->setAnchoredPosition({0, 0});
    n->setLocalScale(kWorldScale);
}

void Canvas::onEnable() {
    Node::markChanged();
}
void Canvas::onDisable() {
    Node::markChanged();
}

void Canvas::configure(const nlohmann::json& properties, const TemplateContext& context) {
    Component::configure(properties, context);
    overrideSorting = properties.value("overrideSorting", overrideSorting);
    sortingOrder = properties.value("sortingOrder", sortingOrder);
}

Vec2 Canvas::screenSize() {
    if (!hasCurrentPlatform()) return {kReferenceWidth, kReferenceHeight};
    Platform& platform = currentPlatform();
    int width = 0, height = 0;
    if (const DeviceInfo* kept = keptInfo(platform)) {
        width = kept->screenWidth;
        height = kept->screenHeight;
    } else {
        const DeviceInfo d = platform.device();
        width = d.screenWidth;
        height = d.screenHeight;
    }
    // At least one pixel each way keeps the scale above zero, since screenToWorld divides by it.
    return {static_cast<float>(std::max(1, width)), static_cast<float>(std::max(1, height))};
}

// The smaller ratio makes the whole reference area fit: 1080 by 2160 pixels gives min(1, 1.125) =
// 1, leaving bands above and below.
float Canvas::screenScale() {
    const Vec2 s = screenSize();
    return std::min(s.x / kReferenceWidth, s.y / kReferenceHeight);
}

// The screen centre maps to the world origin and y flips. On a 1080 by 1920 screen, pixel (1080,
// 960) becomes (5.4, 0).
Vec2 Canvas::screenToWorld(Vec2 screen) {
    const Vec2 s = screenSize();
    const float k = screenScale();
    return Vec2{(screen.x - s.x / 2) / k, (s.y / 2 - screen.y) / k} * kWorldScale;
}

Vec2 Canvas::worldToScreen(Vec2 world) {
    const Vec2 s = screenSize();
    const float k = screenScale();
    const Vec2 c = world / kWorldScale;
    return {c.x * k + s.x / 2, s.y / 2 - c.y * k};
}

}  // namespace engine
