/*
 * Lays the pages out in a row, hands the geometry to the pager and passes its page changes on to
 * OnPageChanged. initPages must run before a page is chosen, because the pager has no positions
 * until then. currentIndex follows both requested moves and the pager's reports.
 */
#include "ui/PagesPanelView.h"

#include "engine/scene/Node.h"
#include "engine/ui/ScrollRect.h"
#include "ui/PageView.h"
#include "ui/UIBind.h"

namespace Quorrel {

ENGINE_COMPONENT(PagesPanelView);

void PagesPanelView::awake() {
    pageView = Vastrel::UI::UIBind::Get<PageView>(node(), "pageView", "PagesPanelView");
}

void PagesPanelView::initPages() {
    if (!pageView) return;
    auto* scroll = pageView->node()->get<engine::ScrollRect>();
    engine::Node* content = scroll ? scroll->content() : nullptr;
    // The pager's scroll rectangle finds its content when it wakes, which is after this panel.
    if (pageList.empty() && content)
        for (const auto& page : content->children()) pageList.push_back(page.get());
    const float w = node()->size().x;
    for (size_t i = 0; i < pageList.size(); ++i) {
        pageList[i]->setAnchoredPosition({w * static_cast<float>(i), 0});
        pageList[i]->setSizeWithCurrentAnchors(0, w);
    }
    // The pager's Init derives its positions from this width, so it has to be set first; three
    // pages of 400 make 1200.
    if (content) content->setSizeWithCurrentAnchors(0, w * static_cast<float>(pageList.size()));
    engine::Node::markChanged();
    pageView->Init();
    pageView->OnPageChanged = [this](int index) { pageChanged(index); };
}

void PagesPanelView::setPageByIndex(int index) {
    if (pageView) pageView->setPage(index);
}

void PagesPanelView::movePageByIndex(int index) {
    // Set here because the pager reports nothing when the page is already current.
    currentIndex = index;
    if (pageView) pageView->pageTo(index);
}

void PagesPanelView::pageChanged(int index) {
    currentIndex = index;
    if (OnPageChanged) OnPageChanged(index);
}

}  // namespace Quorrel
