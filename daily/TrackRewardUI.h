#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "ui/BaseUI.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace Quorrel {

class RewardIconItem;

/// Hands out the tracking reward once the system has granted the permission.
class TrackRewardUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(TrackRewardUI)

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void OnOk();

    engine::Button* okBtn = nullptr;
    engine::Node* itemRoot = nullptr;
    std::vector<RewardIconItem*> itemList;
    std::function<void()> okAction;

  private:
    static engine::Task<void> authorizedReward(engine::Ref<TrackRewardUI> self);
};

}  // namespace Quorrel
