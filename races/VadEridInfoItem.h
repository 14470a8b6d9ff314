#pragma once

#include "races/RaceRowItem.h"

namespace Quorrel {

/// The compact Zir Oder row of the level-clear panel: place, avatar, name and the score
/// against the target, the player's own row framed.
class VadEridInfoItem : public RaceRowItem {
  public:
    ENGINE_COMPONENT_NAME(VadEridInfoItem)

    engine::Node* myFrame = nullptr;
    engine::Color myColor{0.16f, 0.5f, 0.2f, 1};
    engine::Color otherColor{0.36f, 0.25f, 0.22f, 1};

    void setScoreText(float score);
    void setItemStyle(bool isSelf);
    void UpdateData(const std::shared_ptr<SVData>& data) override;

    void awake() override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

  protected:
    const char* owner() const override { return "VadEridInfoItem"; }
    void draw(const RaceRankItemData& data) override;
};

}  // namespace Quorrel
