#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

/// The lives counter of a top bar: the lives or the unlimited-life icon, the countdown to the
/// next life (or to the end of the unlimited window) and an add button that opens "LifeUI".
class LifeWidget : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(LifeWidget)

    engine::Image* icon = nullptr;
    engine::Button* addBtn = nullptr;
    engine::Node* addNode = nullptr;
    engine::Text* countDownText = nullptr;
    engine::Text* countText = nullptr;
    /// Sprites by "atlas/name".
    std::string lifeIcon = "common/life";
    std::string unlimitedLifeIcon = "common/unlimitedLife";
    bool needUpdate = false;

    void UpdateInfo();
    void onAddBtnClick();

    void awake() override;
    void onEnable() override;
    void update() override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;
};

}  // namespace Quorrel
