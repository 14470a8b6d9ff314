#pragma once

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Button;
class Node;
class Text;
}  // namespace engine
namespace Vastrel {
class BaseEventParams;
}

namespace Quorrel {

/// The league's button on the home page: the countdown, the player's rank (or the star before
/// a rank is known), a shade while offline and a dot while a result waits to be claimed.
class RankIconWidget : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(RankIconWidget)

    engine::Text* rankText = nullptr;
    engine::Text* rankCountdownText = nullptr;
    engine::Color countdownColor{1, 1, 1, 1};
    engine::Color finishColor{1, 0.84f, 0.25f, 1};
    int showLastRank = 0;
    engine::Button* btn = nullptr;
    engine::Node* starImg = nullptr;
    engine::Node* shadowNode = nullptr;
    engine::Node* redPoint = nullptr;

    /// Shown (scale 1) from level 30 while a league status is known; scale 0 otherwise.
    void initView();
    void setCountdownText();
    /// A rank of 0 or less shows the saved rank once a score exists, else the star.
    void setRankText(int rank);
    void OnTimerUpdate(Vastrel::BaseEventParams*);
    void OnStatusChange(Vastrel::BaseEventParams*);
    /// The table once a rank is known or a result waits; the intro otherwise.
    void onBtnClick();

    void awake() override;
    void onEnable() override;
    void onDisable() override;
    void update() override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;
};

}  // namespace Quorrel
