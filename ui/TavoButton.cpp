/*
 * Gates clicks before they reach the base button and looks up the label by a path from the
 * template.
 */
#include "ui/TavoButton.h"

#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Vastrel::UI {

ENGINE_COMPONENT(TavoButton);

engine::Text* TavoButton::ButtonText() const {
    engine::Node* n = buttonTxt.tryGet();
    return n ? n->get<engine::Text>() : nullptr;
}

void TavoButton::onPointerClick(engine::PointerEventData& e) {
    if (oneClick) {
        if (isClick) {
            grayHandler.invoke();
            return;
        }
        // Set before the base call, so a click handler that calls ResetButton leaves the button
        // armed instead of having its reset overwritten.
        isClick = true;
    }
    Button::onPointerClick(e);
}

void TavoButton::awake() {
    if (!buttonTxtPath.empty()) buttonTxt = node()->find(buttonTxtPath);
}

void TavoButton::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Button::configure(properties, context);
    oneClick = properties.value("oneClick", oneClick);
    buttonTxtPath = properties.value("buttonTxt", buttonTxtPath);
}

}  // namespace Vastrel::UI
