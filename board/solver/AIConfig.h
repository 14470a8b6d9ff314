#pragma once

#include <memory>
#include <string>

#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"

namespace Quorrel {

class AIAutoPlayer;
/// A new auto-player; made with the development tools, which own its playing.
std::shared_ptr<AIAutoPlayer> CreateAIAutoPlayer();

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
    /// Its running loops and trials end when this component goes.
    std::shared_ptr<AIAutoPlayer> aiAutoPlayer = CreateAIAutoPlayer();

    // The development environment's tool entries; no flow of the game calls them.
    /// Logs the open level's tile statistics.
    void PrintAnalysis();
    /// Starts the running level again for a run.
    engine::Task<void> RestartLastLevel();
    /// The fast run of the open level, with its log line.
    void AIAutoPlayerFinish();
    void AIAutoPlayerBegin();
    void AIAutoPlayerEnd();
    /// Plays the sample stage re-typed with a fixed seed as level 1.
    void VerifySeed();
    /// Re-types both stages of the running level (stage 1 with a fixed seed).
    void GenerateLevel();
    /// The trial run over the measured levels.
    void TestLevels();

  private:
    static inline engine::Ref<AIConfig> instance;
};

}  // namespace Quorrel
