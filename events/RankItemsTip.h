#pragma once

#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "foundation/data/RewardData.h"

namespace engine {
class Node;
}

namespace Quorrel {

class RewardIconItem;

/// A pop-over listing a reward list as icons with their counts.
class RankItemsTip : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(RankItemsTip)

    /// The layout group holding the icons.
    engine::Node* rewardRoot = nullptr;
    /// Template of one icon view, copied when the list is longer than the views at hand.
    std::string rewardItem = "UI/Widgets/RewardIconItem";
    std::vector<RewardIconItem*> rewardList;

    /// Exactly one view per reward, then the tip moves to `worldPos` and shows.
    void showItemsTips(const std::vector<RewardData>& rewards, engine::Vec2 worldPos);
    void hideItemsTips();

    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;
    void awake() override;
};

}  // namespace Quorrel
