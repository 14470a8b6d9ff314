/*
 * Looks up an icon's image, background and count label in awake and lets callers set their
 * content.
 */
#include "ui/IconItem.h"

#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(IconItem);

using Vastrel::UI::UIBind;

void IconItem::awake() {
    Icon = UIBind::Get<engine::Image>(node(), "Icon", "IconItem");
    Bg = UIBind::Get<engine::Image>(node(), "Bg", "IconItem", false);
    CountText = UIBind::Get<engine::Text>(node(), "CountText", "IconItem");
}

// Before awake has run, or when the lookup found nothing, the pointer is null and the value is
// dropped; the other setters do the same.
void IconItem::setIcon(const std::string& sprite) {
    if (Icon) Icon->sprite = sprite;
}

void IconItem::setBg(const std::string& sprite) {
    if (Bg) Bg->sprite = sprite;
}

void IconItem::setCount(const std::string& text) {
    if (CountText) CountText->setText(text);
}

}  // namespace Quorrel
