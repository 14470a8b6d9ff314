#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace Quorrel {

/// The tracking-permission entry: shown only where the tracking feature is shown on this
/// device and its pre-prompt has been shown before.
class TrackingWidget : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(TrackingWidget)

    void refreshView();
};

}  // namespace Quorrel
