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

  private:
    /// A device that asks answers in its own panel while this stays open; once the system
    /// holds an answer, the pre-prompt goes on as after an OK on a device that asks nothing.
    static engine::Task<void> AwaitAnswer(engine::Ref<AllowTrackingUI> self);

    bool awaitingAnswer = false;
};

/// Fills `root` with one view per entry of the tracking reward list, in order.
std::vector<RewardIconItem*> ShowTrackingRewards(engine::Node* root);

}  // namespace Quorrel
