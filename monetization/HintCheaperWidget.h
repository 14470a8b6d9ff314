#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "foundation/data/ItemType.h"

namespace engine {
class Text;
}

namespace Quorrel {

/// A tool's price label: its list price, its current price and, when the template has one,
/// the difference. Screen templates place it; the template's "type" names the tool.
class HintCheaperWidget : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(HintCheaperWidget)

    ItemType type = ItemType::Hint;
    engine::Text* OriginalTxt = nullptr;
    engine::Text* CurrentTxt = nullptr;
    engine::Text* DeltaTxt = nullptr;

    void awake() override;
    void onEnable() override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;
};

}  // namespace Quorrel
