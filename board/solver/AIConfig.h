#pragma once

#include <string>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "tools/AIAutoPlayer.h"

namespace Quorrel {

/// The run-time switches of the difficulty rule, the level generator and the auto-player: one
/// scene component, found or created on first use.
class AIConfig : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(AIConfig)
    /// The component in the scene, else a new object "AIConfig" carrying one.
    static AIConfig* Instance();

    /// A scene may set any of the switches below; the rest keep their initial values.
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

    bool IsAdjust = false;
    float Difficulty = 0.6f;
    int ExpectedBarTileNum = 6;
    bool IsAdjustHalf = false;
    bool IsOnlySeeBrightTile = false;
    int BarMaxNum = 7;
    int SequenceMaxInterval = 100;
    int LayerMaxInterval = 5;
    std::string Progress = "0%";
    bool IsCloseAllPopUp = false;
    AIAutoPlayer aiAutoPlayer;

  private:
    static inline engine::Ref<AIConfig> instance;
};

}  // namespace Quorrel
