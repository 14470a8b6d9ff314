/*
 * Supplies the non-template helpers with which UIUtil builds copies of item views and resets their
 * placement.
 */
#include "ui/UIUtil.h"

#include "engine/core/Log.h"

namespace Vastrel::UI {

engine::Node* UIUtil::Clone(const engine::Node* source, engine::Node* parent) {
    if (source->templatePath().empty()) {
        engine::Log::error("UIUtil: " + source->path() +
                           " was not built from a template and cannot be copied");
        return engine::Node::create(source->name(), parent);
    }
    engine::Node* copy = engine::Resources::current().instantiate(source->templatePath(), parent);
    // The copy is built from the template, so of the source's runtime changes only its own active
    // flag is carried over.
    copy->setActive(source->activeSelf());
    return copy;
}

void UIUtil::Place(engine::Node* copy, bool activate) {
    copy->setLocalScale(1);
    copy->setLocalPosition({0, 0});
    if (activate) copy->setActive(true);
}

}  // namespace Vastrel::UI
