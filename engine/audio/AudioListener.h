#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {

/// Marks where the player's ears are; the game keeps exactly one, on its audio manager's
/// object. A second enabled listener is reported as a warning.
class AudioListener : public Component {
  public:
    ENGINE_COMPONENT_NAME(AudioListener)
    ~AudioListener() override;

    /// Enabled listeners in active nodes.
    static int count();

    void onEnable() override;
    void onDisable() override;

  private:
    bool counted = false;
};

}  // namespace engine
