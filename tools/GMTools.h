#pragma once

#include <memory>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "tools/AIAutoPlayer.h"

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
    /// The overlay's own auto-player; its loops end with the overlay.
    std::shared_ptr<AIAutoPlayer> aiAutoPlayer = std::make_shared<AIAutoPlayer>();
};

}  // namespace Quorrel
