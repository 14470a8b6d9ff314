#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "ui/BaseUI.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace Quorrel {

class RewardIconItem;

/// The game's own explanation before the system's tracking request, with the reward it
/// promises.
class AllowTrackingUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(AllowTrackingUI)

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void OnOk();
    void OnClose();

    engine::Button* okBtn = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Node* itemRoot = nullptr;
    std::vector<RewardIconItem*> itemList;
    std::function<void()> okAction;
    std::function<void()> closeAction;
};

/// Fills `root` with one view per entry of the tracking reward list, in order.
std::vector<RewardIconItem*> ShowTrackingRewards(engine::Node* root);

}  // namespace Quorrel
