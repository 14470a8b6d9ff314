#pragma once

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "foundation/data/RewardType.h"

namespace engine {
class Image;
class Text;
}  // namespace engine

namespace Quorrel {

/// A reward's icon with its count, as flown to the bars and shown on reward lists.
class RewardIconItem : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(RewardIconItem)

    RewardType type = RewardType::Cash;
    int count = 0;
    engine::Image* icon = nullptr;
    engine::Text* countText = nullptr;

    /// Shows the type's icon when there is one for it.
    void updateIconByType(RewardType rewardType);
    void updateCount(int rewardCount);

    void awake() override;
};

}  // namespace Quorrel
