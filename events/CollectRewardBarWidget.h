#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Button;
class Node;
}  // namespace engine

namespace Quorrel {

/// The collect event's progress bar on the home page. While no collect event runs (as now:
/// the event has not come to the game yet) it stays hidden and its animation counts as over.
class CollectRewardBarWidget : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(CollectRewardBarWidget)

    /// The bar's visible part.
    engine::Node* rootNode = nullptr;
    /// Run when the bar is tapped.
    std::function<void()> barAction;
    /// The bar stays hidden while the event's introduction is due.
    bool isAfterPop = false;
    bool isAnimFinished = true;

    /// Hides the bar (no collect event runs) and marks its animation over at once.
    void initView();
    /// Only background variant `index` shows.
    void updateBarBg(int index);

    void awake() override;

  private:
    engine::Button* button = nullptr;
};

}  // namespace Quorrel
