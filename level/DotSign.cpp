/*
 * Looks up the two marks of a dot by name on awake and switches the large one; the small one stays
 * untouched.
 */
#include "level/DotSign.h"

#include "engine/scene/Node.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(DotSign);

void DotSign::awake() {
    selectNode = Vastrel::UI::UIBind::Child(node(), "selectNode", "DotSign");
    smallNode = Vastrel::UI::UIBind::Child(node(), "smallNode", "DotSign");
}

void DotSign::SetSelect(bool isSelect) {
    if (selectNode) selectNode->setActive(isSelect);
}

}  // namespace Quorrel
