#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace Vastrel {

/// Keeps a screen's content clear of the top and bottom edges of tall phones (height over
/// width above 2) by insetting its rectangle.
class ScreenAdjustor : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(ScreenAdjustor)

    static constexpr float Inset = 86.4f;

    void awake() override;
};

}  // namespace Vastrel
