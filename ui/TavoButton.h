#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Object.h"
#include "engine/ui/Button.h"

namespace engine {
class Text;
}

namespace Vastrel::UI {

/// The game's button: with `oneClick` it passes one click until ResetButton re-arms it, and
/// further clicks go to the gray handler instead.
class TavoButton : public engine::Button {
  public:
    ENGINE_COMPONENT_NAME(TavoButton)

    engine::Event<>& ButtonGrayHandler() { return grayHandler; }
    void ResetButton() { isClick = false; }
    /// The button's label, when the template names one.
    engine::Text* ButtonText() const;

    void onPointerClick(engine::PointerEventData& e) override;
    void awake() override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

    engine::Event<> grayHandler;
    bool oneClick = true;
    bool isClick = false;

  private:
    std::string buttonTxtPath;
    engine::Ref<engine::Node> buttonTxt;
};

}  // namespace Vastrel::UI
