#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace Quorrel {

/// The debug overlay's object, kept across scene loads, in debug builds only. Its cheat and
/// test pages come with the development tools.
class GMTools : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(GMTools)
    /// Creates the kept-alive "GMTools" when the debug switch is on; otherwise nothing.
    static void StartGM();
    /// The overlay is visible; the start's FPS label draws only then.
    static inline bool isOpenDebug = false;
};

}  // namespace Quorrel
