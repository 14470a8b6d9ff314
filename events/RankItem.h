#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "events/RankItemData.h"
#include "ui/SVItem.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

/// One row of the league's group table: rank medal or number, avatar, name, score and the
/// reward of the rank (a box, or coins when the rank pays coins alone).
class RankItem : public SVItem {
  public:
    ENGINE_COMPONENT_NAME(RankItem)

    engine::Node* rankNode = nullptr;
    engine::Button* itemBtn = nullptr;
    engine::Image* itemBg = nullptr;
    engine::Image* rankImg = nullptr;
    engine::Text* rankText = nullptr;
    engine::Image* headImg = nullptr;
    engine::Text* nameText = nullptr;
    engine::Image* scoreBg = nullptr;
    engine::Text* scoreText = nullptr;
    engine::Button* boxBtn = nullptr;
    engine::Image* boxImg = nullptr;
    engine::Node* cashReward = nullptr;
    engine::Text* cashText = nullptr;
    engine::Node* myFrame = nullptr;
    engine::Color myColor{0.16f, 0.5f, 0.2f, 1};
    engine::Color otherColor{0.36f, 0.25f, 0.22f, 1};
    engine::Color No1Color{1, 0.84f, 0.25f, 1};
    std::vector<std::string> bgSprite{"common/panel", "common/panel"};
    std::vector<std::string> scoreSprite;
    std::vector<std::string> rankSprite;
    std::vector<std::string> boxSprite;

    std::shared_ptr<RankItemData> Data;
    std::function<void(const std::vector<RewardData>&, engine::Vec2)> boxAction;
    std::function<void(RankItem*)> itemAction;

    /// How a rank's reward shows: a box when there are box sprites down to the rank or more than
    /// one reward, coins when the rank pays exactly one reward beyond the box sprites.
    struct RewardLook {
        bool box = false;
        bool cash = false;
        size_t boxSpriteIndex = 0;
    };
    static RewardLook rewardLook(size_t boxSprites, int rank, size_t rewards);

    void Init(std::shared_ptr<RankItemData> data);
    void UpdateData(const std::shared_ptr<SVData>& data) override;
    void setRankStyle(int rank);
    void RefreshName(const std::string& name);
    void RefreshHead(int index);
    void setRewardStyle(const std::vector<RewardData>& list, int rank);
    void setItemStyle(bool isSelf);
    void onBoxBtnClick();
    void onBtnClick();

    void awake() override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;
};

}  // namespace Quorrel
