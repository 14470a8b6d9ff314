#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiEvents.h"

namespace engine {
class CanvasGroup;
class Node;
}  // namespace engine

namespace Quorrel {

/// A panel that shows what lies beneath while it is held: the content fades out, a mask fades
/// in and the buttons hide until the finger lifts.
class HoldPanel : public engine::Component,
                  public engine::PointerDownHandler,
                  public engine::PointerUpHandler {
  public:
    ENGINE_COMPONENT_NAME(HoldPanel)

    engine::CanvasGroup* NodeObj = nullptr;
    engine::CanvasGroup* MaskObj = nullptr;
    engine::Node* ButtonPanel = nullptr;

    void onPointerDown(engine::PointerEventData& e) override;
    void onPointerUp(engine::PointerEventData& e) override;
    void awake() override;
};

}  // namespace Quorrel
