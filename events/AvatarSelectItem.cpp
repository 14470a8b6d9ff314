/*
 * Drives one avatar cell. awake looks up the child nodes and hooks the button; InitData then
 * stores the number and the chosen mark and draws both, while SetSelect can move the marker later
 * without touching the picture.
 */
#include "events/AvatarSelectItem.h"

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "events/AvatarLogic.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(AvatarSelectItem);

using Vastrel::UI::UIBind;

void AvatarSelectItem::awake() {
    Icon = UIBind::Get<engine::Image>(node(), "Icon", "AvatarSelectItem");
    Select = UIBind::Child(node(), "Select", "AvatarSelectItem", false);
    Btn = node()->get<engine::Button>();
    // onTap is read at the moment of the tap, so the owner may set it after awake.
    UIBind::Click(Btn, [this] {
        if (onTap) onTap();
    });
}

void AvatarSelectItem::InitData(int index, bool isSelected) {
    avatarIndex = index;
    selected = isSelected;
    InitView();
}

void AvatarSelectItem::InitView() {
    // Number 30 shows picture (30 - 1) % 28 + 1 = 2.
    if (Icon) Icon->sprite = "rank/avatar" + std::to_string(AvatarLogic::AvatarPictureNumber(avatarIndex));
    SetSelect(selected);
}

void AvatarSelectItem::SetSelect(bool isSelected) {
    selected = isSelected;
    if (Select) Select->setActive(isSelected);
}

}  // namespace Quorrel
