#pragma once

#include <functional>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace engine {
class Node;
}

namespace Quorrel {

class PageView;

/// Pages side by side in a pager, each as wide as this panel: the home screen's three pages.
/// The pages are the children of the pager's scroll content, in page order.
class PagesPanelView : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(PagesPanelView)

    std::vector<engine::Node*> pageList;
    int currentIndex = 0;
    PageView* pageView = nullptr;
    std::function<void(int)> OnPageChanged;

    void initView() { initPages(); }
    /// Lays the pages out at this panel's width; the pager's current page becomes 0.
    void initPages();
    void setPageByIndex(int index);
    void movePageByIndex(int index);
    void pageChanged(int index);

    void awake() override;
};

}  // namespace Quorrel
