#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Animator;
}

namespace Quorrel {

/// An icon that pops in and out through its animator's "ItemShow" and "ItemHide" states and
/// keeps its shown or hidden pose ("ItemIdle" / "ItemHide") whenever it becomes active again.
class IconAnim : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(IconAnim)

    engine::Animator* anim = nullptr;
    bool isShow = false;

    void show();
    void hide();

    void awake() override;
    void onEnable() override;
};

}  // namespace Quorrel
