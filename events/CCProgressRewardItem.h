#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/ComponentRegistry.h"
#include "events/CCProgressRewardItemData.h"
#include "ui/SVItem.h"

namespace engine {
class Button;
class Image;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

class RewardIconItem;

/// One row view of the collect event's ladder: the step number on a state badge, the state
/// marks and the step's reward (one icon with its count, or a box for several).
class CCProgressRewardItem : public SVItem {
  public:
    ENGINE_COMPONENT_NAME(CCProgressRewardItem)

    engine::Button* itemBtn = nullptr;
    RewardIconItem* reward = nullptr;
    std::vector<std::string> rewardBox{"golden/box1", "golden/box2", "golden/box3"};
    engine::Node* lockNode = nullptr;
    engine::Node* activeNode = nullptr;
    engine::Node* gotNode = nullptr;
    engine::Image* orderBg = nullptr;
    /// Badge pictures by state.
    std::vector<std::string> orderBgSprite{"golden/order_lock", "golden/order_active", "golden/order_got"};
    engine::Text* orderText = nullptr;
    engine::Node* connectLine = nullptr;
    std::shared_ptr<CCProgressRewardItemData> data;
    std::function<void(CCProgressRewardItem*)> itemAction;
    engine::Color purpleOutline{0.42f, 0.18f, 0.55f, 1};
    engine::Color greenOutline{0.13f, 0.45f, 0.16f, 1};

    void UpdateData(const std::shared_ptr<SVData>& rowData) override;
    void Init(const std::shared_ptr<CCProgressRewardItemData>& rowData);

    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;
    void awake() override;

  private:
    void showState();
    void showReward();
};

}  // namespace Quorrel
