/*
 * Shows a tip whose lines follow the events active at that moment. Lines are bound from configured
 * names, in awake or on the first show, whichever comes first.
 */
#include "events/DoubleItemTip.h"

#include "engine/scene/Node.h"
#include "events/GActivityType.h"
#include "foundation/registry/LogicMng.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(DoubleItemTip);

void DoubleItemTip::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Component::configure(properties, context);
    lineNames = properties.value("activityItemArray", lineNames);
}

void DoubleItemTip::awake() {
    bindLines();
}

void DoubleItemTip::bindLines() {
    // Equal sizes mean the lines are already bound, so repeated calls cost nothing.
    if (activityItemArray.size() == lineNames.size()) return;
    activityItemArray.clear();
    // An empty name keeps a null entry, because a line's index doubles as its GActivityType value.
    for (const auto& name : lineNames)
        activityItemArray.push_back(name.empty() ? nullptr
                                                 : Vastrel::UI::UIBind::Child(node(), name, "DoubleItemTip"));
}

void DoubleItemTip::showItemsTips(engine::Vec2 position) {
    node()->setPosition(position);
    node()->setActive(true);
    // Shown for the first time, the tip may not have woken yet.
    bindLines();
    auto& events = LogicMng::Instance().GActivityManagerLogic;
    // States are read once per show; an event ending while the tip is open changes its line at the
    // next show.
    for (size_t i = 0; i < activityItemArray.size(); ++i)
        if (engine::Node* line = activityItemArray[i])
            line->setActive(events.getActivityActiveByType(static_cast<GActivityType>(i)));
}

void DoubleItemTip::hideItemsTips() {
    node()->setActive(false);
}

}  // namespace Quorrel
