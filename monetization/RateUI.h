#pragma once

#include <memory>

#include "ui/BaseUI.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace Quorrel {

/// The star rating: the rate button waits for a star; only five stars lead to the store's
/// review flow, fewer only mark the player as rated.
class RateUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(RateUI)

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void SelectStar(int n);
    void OnStar(int n);
    void OnRate();

    engine::Node* RateStarsParentObj = nullptr;
    engine::Button* CloseBtn = nullptr;
    engine::Button* RateBtn = nullptr;
    engine::Node* RateStarTemplate = nullptr;

  private:
    int star = 0;
};

}  // namespace Quorrel
