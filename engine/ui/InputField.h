#pragma once

#include <string>

#include "engine/core/Event.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "engine/ui/UiEvents.h"

namespace engine {

class Node;
class Text;

/// A one-line text entry. A click focuses it; typed text goes to the focused field; ending the
/// edit (Enter, or focus moving away) raises onEndEdit.
class InputField : public Component, public PointerClickHandler {
  public:
    ENGINE_COMPONENT_NAME(InputField)
    enum class ContentType { Standard, Integer };
    ContentType contentType = ContentType::Standard;
    /// 0: no limit (in characters).
    int characterLimit = 0;
    bool interactable = true;
    Event<const std::string&> onValueChanged;
    Event<const std::string&> onEndEdit;

    const std::string& text() const { return content; }
    void setText(std::string text);
    bool isFocused() const;
    void focus();
    /// Ends the edit: raises onEndEdit and drops the focus.
    void endEdit();
    /// Adds typed characters at the end, as the keyboard would.
    void type(const std::string& chars);
    void backspace();

    /// The field that has the keyboard, if any.
    static InputField* focused();

    void onPointerClick(PointerEventData& e) override;
    void awake() override;
    void onDisable() override;
    void configure(const nlohmann::json& properties, const TemplateContext& context) override;

  private:
    void show();
    std::string content;
    std::string textPath = "Text", placeholderPath = "Placeholder";
    Ref<Node> textNode, placeholderNode;
};

}  // namespace engine
