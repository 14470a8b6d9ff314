#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/UiEvents.h"

namespace engine {
class ScrollRect;
}

namespace Quorrel {

/// A horizontal swipe pager over the scroll rectangle on its own node: a drag longer than
/// `thresholdRate` of a page step turns the page, a shorter one springs back, and the view
/// settles on the page in 1 / `smooting` seconds.
class PageView : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(PageView)

    engine::ScrollRect* scrollRect = nullptr;
    float targethorizontal = 0;
    bool isDrag = false;
    /// The normalised horizontal position of each page.
    std::vector<float> posList;
    int currentPageIndex = -1;
    std::function<void(int)> OnPageChanged;
    bool stopMove = true;
    float smooting = 4;
    float thresholdRate = 0.24f;
    float startTime = 0;
    float startDragHorizontal = 0;

    /// Builds the page positions from the viewport and content widths; the current page becomes 0.
    void Init();
    /// Jumps to the page without animation.
    void setPage(int index);
    /// Moves to the page, animated by the frame step.
    void pageTo(int index);
    void setPageIndex(int index);
    /// The page nearest the current position, as a drag reports it.
    int nearestPage() const;

    void awake() override;
    void update() override;
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

  private:
    bool validIndex(int index) const;
    float position() const;
    void startMove(int index);
    /// Sees the scroll rectangle's drag events; true keeps one from it.
    bool onScrollDrag(engine::PointerEventData& e, int phase);
    void endDrag();

    bool forwarding = false;
};

}  // namespace Quorrel
