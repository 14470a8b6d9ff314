/*
 * Copies the followed canvas's sorting order, plus HightLayer, onto this node's canvas and those
 * below it at each update. start collects the canvases once, then hides the node until a delayed
 * coroutine shows it again.
 */
#include "ui/EffectSortLayer.h"

#include "engine/scene/Node.h"
#include "engine/ui/Canvas.h"
#include "foundation/core/AsyncHelp.h"

namespace Quorrel {

ENGINE_COMPONENT(EffectSortLayer);

void EffectSortLayer::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Component::configure(properties, context);
    HightLayer = properties.value("HightLayer", HightLayer);
    DailyTime = properties.value("DailyTime", DailyTime);
}

void EffectSortLayer::start() {
    ThisCanvas = node()->get<engine::Canvas>();
    if (ThisCanvas) ThisCanvas->overrideSorting = true;
    // Without a View the search starts at the parent, since following this node's own canvas would
    // raise the order by HightLayer at each update.
    engine::Node* view = View ? View : node()->parent();
    parentCanvas = view ? view->getInParent<engine::Canvas>() : nullptr;
    renders.clear();
    for (const auto& child : node()->children()) child->getAllInChildren(renders, true);
    node()->setActive(false);
    run(ShowLater(engine::Ref<engine::Node>(node()), DailyTime), "EffectSortLayer show");
}

engine::Task<void> EffectSortLayer::ShowLater(engine::Ref<engine::Node> self, float seconds) {
    co_await Vastrel::AsyncHelp::Delay(seconds);
    self->setActive(true);
}

void EffectSortLayer::update() {
    if (!parentCanvas) return;
    // A followed canvas at order 10 with HightLayer 1 gives 11.
    const int order = parentCanvas->sortingOrder + HightLayer;
    for (engine::Canvas* canvas : renders) {
        canvas->overrideSorting = true;
        canvas->sortingOrder = order;
    }
    if (ThisCanvas) {
        ThisCanvas->overrideSorting = true;
        ThisCanvas->sortingOrder = order;
    }
}

}  // namespace Quorrel
