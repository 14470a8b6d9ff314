#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Button;
class Image;
class Node;
}  // namespace engine

namespace Quorrel {

/// One avatar cell of the profile editor: the picture and, when chosen, its marker.
class AvatarSelectItem : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(AvatarSelectItem)

    engine::Image* Icon = nullptr;
    engine::Node* Select = nullptr;
    engine::Button* Btn = nullptr;
    int avatarIndex = 0;
    bool selected = false;
    std::function<void()> onTap;

    void InitData(int index, bool isSelected);
    void InitView();
    void SetSelect(bool isSelected);

    void awake() override;
};

}  // namespace Quorrel
