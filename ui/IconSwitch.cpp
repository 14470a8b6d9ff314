/*
 * Toggles between two backgrounds on a click and reports the new state through onChange.
 */
#include "ui/IconSwitch.h"

#include "engine/scene/Node.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(IconSwitch);

void IconSwitch::awake() {
    Button::awake();
    CloseBG = Vastrel::UI::UIBind::Child(node(), "CloseBG", "IconSwitch");
    OpenBG = Vastrel::UI::UIBind::Child(node(), "OpenBG", "IconSwitch");
    // Clears earlier listeners so that Change is added only once; two runs per click would flip
    // the state back.
    onClick.removeAll();
    onClick.add([this] { Change(); });
    show();
}

void IconSwitch::SetStatus(bool open) {
    isOpen = open;
    show();
}

void IconSwitch::Change() {
    isOpen = !isOpen;
    show();
    onChange.invoke(isOpen);
}

void IconSwitch::show() {
    if (OpenBG) OpenBG->setActive(isOpen);
    if (CloseBG) CloseBG->setActive(!isOpen);
}

}  // namespace Quorrel
