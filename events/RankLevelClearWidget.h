#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Animator;
class Button;
class Node;
class Text;
}  // namespace engine
namespace Vastrel {
class BaseEventParams;
}

namespace Quorrel {

/// The rank league panel of the level-clear screen: the rank before this level and, while the
/// league runs, the medal animation of the points won, after which the rank the score post
/// brought shows and the panel's button opens the table.
class RankLevelClearWidget : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(RankLevelClearWidget)

    engine::Text* rankText = nullptr;
    engine::Text* rankCountdownText = nullptr;
    engine::Color countdownColor{1, 1, 1, 1};
    engine::Color finishColor{1, 0.84f, 0.25f, 1};
    engine::Node* starImg = nullptr;
    engine::Button* btn = nullptr;
    engine::Node* shadowNode = nullptr;
    engine::Node* itemNode = nullptr;
    engine::Node* collectRoot = nullptr;
    engine::Animator* doubleAnim = nullptr;
    /// The rank shown; 0 while the star shows.
    int showLastRank = -1;
    bool isAniming = false;

    /// Shown (scale 1) for a regular level above 30 while a league status is known.
    void initView();
    void setCountdownText();
    /// A rank of 0 or less shows the star instead of a number.
    void setRankText(int rank);
    void setNewRankText();
    /// Seconds the medal animation lasts: 1.5, or 2.4 with a score multiplier above 1; 0 while
    /// the league is not running.
    float collectAnim();
    void OnTimerUpdate(Vastrel::BaseEventParams*);
    void OnStatusChange(Vastrel::BaseEventParams*);
    void onBtnClick();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;
};

}  // namespace Quorrel
