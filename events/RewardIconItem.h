#pragma once

#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "foundation/data/RewardType.h"

namespace engine {
class Image;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

/// One reward's picture with its count text, the building block of every reward list the live
/// events show.
class RewardIconItem : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(RewardIconItem)

    RewardType type = RewardType::Cash;
    int count = 0;
    engine::Image* icon = nullptr;
    engine::Text* countText = nullptr;
    /// Sprite paths in reward-kind order; the template may replace them.
    std::vector<std::string> iconArray{
        "common/coin",         "common/item_hint",          "common/item_grid",
        "common/item_shuffle", "common/item_unlimitedlife", "common/item_doublescore"};

    /// Stores the kind; a kind beyond the sprite list keeps the current picture.
    void updateIconByType(RewardType rewardType);
    /// Reads the stored kind, so call it after `updateIconByType`.
    void updateCount(int rewardCount);
    /// Both of the above for one reward.
    void show(RewardType rewardType, int rewardCount) {
        updateIconByType(rewardType);
        updateCount(rewardCount);
    }

    /// The views on the direct children of `parent`, in child order (none for no parent).
    static std::vector<RewardIconItem*> inChildren(const engine::Node* parent);

    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;
    void awake() override;

  private:
    void bind();
    bool bound = false;
};

}  // namespace Quorrel
