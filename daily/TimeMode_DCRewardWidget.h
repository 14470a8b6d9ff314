#pragma once

#include <functional>
#include <string>

#include "daily/DCRewardData.h"
#include "engine/core/Task.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "foundation/clock/DateTime.h"

namespace engine {
class Animator;
class Button;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

/// One month box on the daily page's progress bar: its lid, its coin preview and its claim.
class TimeMode_DCRewardWidget : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(TimeMode_DCRewardWidget)

    engine::Node* CoverBtn = nullptr;
    engine::Node* RewardCashObj = nullptr;
    engine::Text* RewardCashTxt = nullptr;
    engine::Text* StarNumTxt = nullptr;
    engine::Button* ClaimBtn = nullptr;
    /// The glow of a claimable box, and where the coin flight starts.
    engine::Node* EffectObj = nullptr;
    Vastrel::DateTime date;
    int idx = 0;
    bool canClick = true;
    /// Coins of the last successful claim.
    int cash = 0;
    DCRewardData RewardData;
    std::function<void(bool)> rewardCanClickAction;
    /// The box's look while its stars are short, once it can be opened, and once opened.
    std::string closedSprite = "daily/box";
    std::string readySprite = "daily/box_ready";
    std::string openSprite = "daily/box_open";

    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

    void awake() override;
    void onEnable() override;
    void update() override;
    virtual void UpdateInfo(const DCRewardData& rewardData, Vastrel::DateTime date, int idx);
    void HideReward();
    void OnClaim();
    /// The coin flight after the lid opened; the boxes take taps again when it lands.
    void FlyCoin();

  private:
    void showLook(DCRewardStatus status);
    static engine::Task<void> FlyCoinFlow(engine::Ref<TimeMode_DCRewardWidget> self);

    engine::Animator* animator = nullptr;
    /// The "Open" state plays and its end has not started the flight yet.
    bool opening = false;
};

}  // namespace Quorrel
