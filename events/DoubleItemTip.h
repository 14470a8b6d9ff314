#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Node;
}

namespace Quorrel {

/// The tip beside a double-score countdown or reward: one line per live event the boost
/// multiplies, each shown only while that event runs.
class DoubleItemTip : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(DoubleItemTip)

    /// One line per event kind, indexed by its kind's value; empty entries have no line.
    std::vector<engine::Node*> activityItemArray;

    /// Moves the tip to a world position, shows it and picks the lines of the running events.
    void showItemsTips(engine::Vec2 position);
    void hideItemsTips();

    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;
    void awake() override;

  private:
    void bindLines();
    std::vector<std::string> lineNames;
};

}  // namespace Quorrel
