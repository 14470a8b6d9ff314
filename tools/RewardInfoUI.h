#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "ui/BaseUI.h"

namespace engine {
class Button;
class CanvasGroup;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

/// The debug overlay's reward preview: the panel its template lays out, gone through its close
/// button. Every opening starts visible with no step in flight.
class RewardInfoUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(RewardInfoUI)

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    /// The close button: the panel turns transparent; the screen logs and closes only while it
    /// takes clicks.
    void showNewReward();

    engine::CanvasGroup* panelCanvasGroup = nullptr;
    engine::Button* closeBtn = nullptr;
    engine::Node* collectNode = nullptr;
    engine::Node* collectIcon = nullptr;
    engine::Text* collectText = nullptr;
    engine::Node* btnNode = nullptr;
    engine::Node* rewardNode = nullptr;
    engine::Node* rewardBox = nullptr;
    int newStep = -1;
};

}  // namespace Quorrel
