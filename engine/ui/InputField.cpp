/*
 * Edits one line of UTF-8 text for whichever field holds the global focus. type() and backspace()
 * build a new string and hand it to setText(), which applies the limit, refreshes the nodes and
 * raises onValueChanged. focus() and endEdit() pass the single focus between fields.
 */
#include "engine/ui/InputField.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {

ENGINE_COMPONENT(InputField);

namespace {
// A Ref, so a destroyed field reads as no focus.
Ref<Component> g_focused;

// Integer takes digits, and a minus sign only as the first character.
bool allowed(InputField::ContentType type, const std::string& current, char c) {
    if (type == InputField::ContentType::Standard) return c != '\n' && c != '\r';
    return (c >= '0' && c <= '9') || (c == '-' && current.empty());
}
}  // namespace

InputField* InputField::focused() {
    return dynamic_cast<InputField*>(g_focused.tryGet());
}
bool InputField::isFocused() const {
    return focused() == this;
}

void InputField::focus() {
    if (isFocused()) return;
    if (InputField* other = focused()) other->endEdit();
    g_focused = Ref<Component>(this);
}

void InputField::endEdit() {
    if (!isFocused()) return;
    // Dropped before the event, so a listener that calls endEdit() again returns at once instead
    // of raising it twice.
    g_focused = nullptr;
    onEndEdit.invoke(content);
}

void InputField::setText(std::string text) {
    if (characterLimit > 0 && Text::glyphCount(text) > static_cast<size_t>(characterLimit)) {
        size_t kept = 0, bytes = 0;
        // Cuts between whole characters by skipping UTF-8 continuation bytes (10xxxxxx). With a
        // limit of 2, "aéb" is 4 bytes and keeps 3, giving "aé".
        while (bytes < text.size() && kept < static_cast<size_t>(characterLimit)) {
            ++bytes;
            while (bytes < text.size() && (static_cast<unsigned char>(text[bytes]) & 0xC0) == 0x80) ++bytes;
            ++kept;
        }
        text.resize(bytes);
    }
    // Typing into a full field is cut back to the same text and raises no event.
    if (text == content) return;
    content = std::move(text);
    show();
    onValueChanged.invoke(content);
}

void InputField::type(const std::string& chars) {
    std::string next = content;
    for (char c : chars) {
        // A line break commits what came before it and discards the rest: "12\n34" typed into an
        // empty field leaves "12".
        if (c == '\n' || c == '\r') {
            setText(next);
            endEdit();
            return;
        }
        if (allowed(contentType, next, c)) next.push_back(c);
    }
    setText(next);
}

void InputField::backspace() {
    if (content.empty()) return;
    std::string next = content;
    // Steps back to the first byte of the last character, so the two bytes of "é" go together.
    size_t cut = next.size() - 1;
    while (cut > 0 && (static_cast<unsigned char>(next[cut]) & 0xC0) == 0x80) --cut;
    next.resize(cut);
    setText(next);
}

void InputField::show() {
    if (Node* t = textNode.tryGet())
        if (auto* label = t->get<Text>()) label->setText(content);
    if (Node* p = placeholderNode.tryGet()) p->setActive(content.empty());
}

void InputField::onPointerClick(PointerEventData&) {
    if (interactable && groupsInteractable(node())) focus();
}

void InputField::awake() {
    if (!textPath.empty()) textNode = node()->find(textPath);
    if (!placeholderPath.empty()) placeholderNode = node()->find(placeholderPath);
    // Shows the configured text, which configure() stored without touching the nodes.
    show();
}

// A focused field that is switched off still raises onEndEdit.
void InputField::onDisable() {
    endEdit();
}

void InputField::configure(const nlohmann::json& properties, const TemplateContext& context) {
    Component::configure(properties, context);
    content = properties.value("text", content);
    characterLimit = properties.value("characterLimit", characterLimit);
    interactable = properties.value("interactable", interactable);
    textPath = properties.value("textComponent", textPath);
    placeholderPath = properties.value("placeholder", placeholderPath);
    const std::string type = properties.value("contentType", std::string("standard"));
    if (type == "integer")
        contentType = ContentType::Integer;
    else if (type == "standard")
        contentType = ContentType::Standard;
    else
        throw std::runtime_error("contentType must be standard or integer");
}

}  // namespace engine
