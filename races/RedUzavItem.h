#pragma once

#include <functional>
#include <string>
#include <vector>

#include "races/RaceRowItem.h"

namespace Quorrel {

/// One row of the Vud Udad room window and level-clear panel: place, avatar, name, suns and
/// the place's prize as a box, or as coins when the place pays coins alone.
class RedUzavItem : public RaceRowItem {
  public:
    ENGINE_COMPONENT_NAME(RedUzavItem)

    engine::Image* scoreIcon = nullptr;
    engine::Button* boxBtn = nullptr;
    engine::Image* boxImg = nullptr;
    engine::Node* cashReward = nullptr;
    engine::Text* cashText = nullptr;
    std::vector<std::string> boxSprite;
    engine::Color myNameColor{0.16f, 0.5f, 0.2f, 1};
    engine::Color myNumColor{0.16f, 0.5f, 0.2f, 1};
    engine::Color otherNameColor{0.36f, 0.25f, 0.22f, 1};
    engine::Color otherNumColor{0.36f, 0.25f, 0.22f, 1};
    engine::Color No1Color{0.9f, 0.55f, 0.0f, 1};
    engine::Color myNoOutline{0.1f, 0.37f, 0.12f, 1};
    engine::Color otherNoOutline{0.3f, 0.2f, 0.15f, 1};

    std::function<void(const std::vector<RewardData>&, engine::Vec2)> boxAction;

    void setRewardStyle(const std::vector<RewardData>& list, int rank);
    void setItemStyle(bool isSelf);
    void onBoxBtnClick();
    void UpdateData(const std::shared_ptr<SVData>& data) override;

    void awake() override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

  protected:
    const char* owner() const override { return "RedUzavItem"; }
    void draw(const RaceRankItemData& data) override;
};

}  // namespace Quorrel
