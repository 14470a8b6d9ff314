/*
 * Runs the paging of the help screen. The pager holds the real position: the arrow buttons ask it
 * to move through ChangePage, and its OnPageChanged callback brings the new page back into Index,
 * from which Refresh sets arrows and dots. InitView has to lay out the pages before the pager
 * starts.
 */
#include "level/HelpUI.h"

#include <algorithm>

#include "engine/scene/Node.h"
#include "engine/ui/Button.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/ScrollRect.h"
#include "ui/PageView.h"
#include "ui/UIBind.h"
#include "ui/UIScrollView.h"
#include "ui/UIUtil.h"

namespace Quorrel {

ENGINE_COMPONENT(HelpUI);

using Vastrel::UI::UIBind;

void HelpUI::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    BaseUI::configure(properties, context);
    // At least one page is kept, because ChangePage clamps to TotalPageNumber - 1 and an upper
    // bound below 0 would make std::clamp undefined.
    TotalPageNumber = std::max(1, properties.value("TotalPageNumber", TotalPageNumber));
}

void HelpUI::OnCreate() {
    BaseUI::OnCreate();
    CloseBtn = UIBind::Get<engine::Button>(node(), "CloseBtn", "HelpUI");
    LeftBtn = UIBind::Get<engine::Button>(node(), "LeftBtn", "HelpUI");
    RightBtn = UIBind::Get<engine::Button>(node(), "RightBtn", "HelpUI");
    scrollViewH = UIBind::Get<UIScrollViewH>(node(), "scrollViewH", "HelpUI");
    pageView = UIBind::Get<PageView>(node(), "pageView", "HelpUI");
    PointParnet = UIBind::Child(node(), "PointParnet", "HelpUI");
    PointItem = UIBind::Child(node(), "PointItem", "HelpUI");
}

void HelpUI::Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) {
    BaseUI::Init(data);
    Index = 0;
    UIBind::Click(CloseBtn, [this] { OnCloseBtnClick(); });
    UIBind::Click(LeftBtn, [this] { ChangePage(-1); });
    UIBind::Click(RightBtn, [this] { ChangePage(1); });
    InitView();
}

void HelpUI::InitView() {
    if (PointParnet && PointItem)
        PointList = Vastrel::UI::UIUtil::AddChildrenInLayoutGroup<DotSign>(PointParnet, TotalPageNumber);
    if (scrollViewH) scrollViewH->InitData(std::vector<std::shared_ptr<SVData>>{}, 0);
    if (pageView && pageView->scrollRect && pageView->scrollRect->content()) {
        // The empty row list has just sized the content to no rows; the pages' own layout
        // makes it as wide as the pages again before the pager takes its stops from it.
        engine::LayoutGroup::forceLayout();
        pageView->Init();
        pageView->OnPageChanged = [this](int index) { OnPageChanged(index); };
        pageView->scrollRect->content()->setAnchoredPosition({0, 0});
        pageView->setPage(0);
    }
    // Called outside the block above, so arrows and dots match Index even when there is no pager.
    Refresh();
}

void HelpUI::ChangePage(int offsetIndex) {
    if (!canClick || !pageView) return;
    // Counts from the pager's page, not from Index. With 3 pages, a step of 1 from page 2 gives 3
    // and is clamped back to 2.
    Index = std::clamp(pageView->currentPageIndex + offsetIndex, 0, TotalPageNumber - 1);
    pageView->pageTo(Index);
}

void HelpUI::OnPageChanged(int index) {
    Index = index;
    Refresh();
}

void HelpUI::OnCloseBtnClick() {
    if (!canClick) return;
    Close().detach("HelpUI close");
}

void HelpUI::Refresh() {
    // With 3 pages, index 0 hides the left arrow and index 2 the right one; a single page hides
    // both arrows and the dots.
    if (LeftBtn) LeftBtn->node()->setActive(Index > 0);
    if (RightBtn) RightBtn->node()->setActive(Index < TotalPageNumber - 1);
    if (PointParnet) PointParnet->setActive(TotalPageNumber > 1);
    if (TotalPageNumber > 1 && Index < TotalPageNumber)
        for (int i = 0; i < static_cast<int>(PointList.size()); ++i)
            if (PointList[i]) PointList[i]->SetSelect(i == Index);
}

}  // namespace Quorrel
