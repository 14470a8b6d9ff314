#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/anim/Tween.h"
#include "races/RaceRowItem.h"

namespace engine {
class Animator;
class Slider;
}  // namespace engine

namespace Quorrel {

/// One row of the Zir Oder room window: the player's plane on a track towards the finish,
/// with its score label travelling along, the place and the place's prize box.
class VadEridItem : public RaceRowItem {
  public:
    ENGINE_COMPONENT_NAME(VadEridItem)

    engine::Image* rewardBg = nullptr;
    engine::Image* plane = nullptr;
    engine::Button* rankBtn = nullptr;
    engine::Slider* scoreSlider = nullptr;
    engine::Image* rankLayoutImg = nullptr;
    engine::Node* claimText = nullptr;
    engine::Button* claimBtn = nullptr;
    engine::Button* boxBtn = nullptr;
    engine::Image* boxImg = nullptr;
    engine::Animator* rewardAnim = nullptr;
    std::vector<std::string> rewardBgSprite;
    std::vector<std::string> planeSprite;
    std::vector<std::string> rewardRankSprite;
    std::vector<std::string> boxSprite;
    engine::Color myColor{0.16f, 0.5f, 0.2f, 1};
    engine::Color otherColor{0.36f, 0.25f, 0.22f, 1};
    /// Set by the window before binding: the race is over and unsettled, so the player's own
    /// row offers its prize for claiming. While the race runs the prize is only shown.
    bool claimOffered = false;

    std::function<void(const std::vector<RewardData>&, engine::Vec2)> boxAction;
    std::function<void(VadEridItem*)> claimBtnAction;

    void setScoreText(float score);
    /// Flies the plane from `from` to `to` over `time` after `delay`; the finish effect plays
    /// once, when the plane nears the end of the track having reached the target.
    void animUpdateScore(int from, float to, float time, float delay);
    void setRewardStyle(const std::vector<RewardData>& list, int rank);
    void setItemStyle(bool isSelf);
    void onBoxBtnClick();
    void onRankBtnClick();
    void onClaimBtnClick();
    void UpdateData(const std::shared_ptr<SVData>& data) override;

    void awake() override;
    void onDisable() override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

  protected:
    const char* owner() const override { return "VadEridItem"; }
    void draw(const RaceRankItemData& data) override;
    bool badgeParentFollows() const override { return true; }

  private:
    void placePlane(float value);
    engine::Tween flight;
};

}  // namespace Quorrel
