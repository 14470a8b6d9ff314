/*
 * Feeds the shop entries from ShopLogic into a recycling scroll view and animates its cells.
 * RefreshAllItem stores the entries, and the view then calls back into OmGetItemByIndex, which
 * picks a template by type and lets ShopItemCtrl fill the cell. The two animations take a snapshot
 * of the shown cells, reset their scale and hand them to static coroutines. Those hold refs and a
 * shared generation counter instead of `this`, so they can outlast this object.
 */
#include "monetization/ShopCellList.h"

#include <string>

#include "engine/anim/Tweens.h"
#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "engine/scene/Node.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/registry/LogicMng.h"
#include "monetization/ShopItemCtrl.h"
#include "ui/UIScrollView.h"

namespace Quorrel {

const char* ShopCellList::TemplateOf(int type) {
    switch (type) {
        case 1:
        case 2:
            return "sale";
        case 0:
            return "cashpack";
        case 3:
            return "noad";
        case 4:
            return "Item4";
        case 5:
            return "itempack";
        case 6:
            return "Item7";
        case ShowShopList::MoreType:
            return "btn_more";
        case ShowShopList::RestoreType:
            return "btn_restore";
        default:
            return "empty";
    }
}

void ShopCellList::RefreshAllItem() {
    ShopItemList = LogicMng::Instance().ShopLogic.GetShopList();
    // The spacer shifts the indices by one: view index 1 is the first shop entry, and 7 entries
    // make a count of 8.
    ShopItemList.insert(ShopItemList.begin(), ShowShopList{});
    if (!m_listView) return;
    const int count = static_cast<int>(ShopItemList.size());
    // The view keeps a callback that captures `this`, so this object must live as long as the view
    // may still ask for cells.
    if (!m_listView->IsListViewInited())
        m_listView->InitListView(
            count, [this](UIScrollView& view, int index) { return OmGetItemByIndex(view, index); });
    else
        m_listView->SetListItemCount(count, true);
    m_listView->RefreshAllShownItem();
    m_listView->MovePanelToItemIndex(0, 0);
}

engine::Node* ShopCellList::OmGetItemByIndex(UIScrollView& view, int index) {
    if (logCells) engine::Log::info("OmGetItemByIndex: " + std::to_string(index));
    if (index < 0 || index >= static_cast<int>(ShopItemList.size())) return nullptr;
    // The spacer leaves before the type lookup, so it causes no warning and gets no Init.
    if (index == 0) return view.NewListViewItem("empty");
    const ShowShopList& entry = ShopItemList[static_cast<size_t>(index)];
    const std::string name = TemplateOf(entry.Type);
    if (name == "empty")
        engine::Log::warning("ShopCellList: no cell for the entry type " + std::to_string(entry.Type));
    engine::Node* cell = view.NewListViewItem(name);
    if (!cell) return nullptr;
    if (auto* ctrl = cell->get<ShopItemCtrl>()) ctrl->Init(entry, index);
    return cell;
}

std::vector<engine::Ref<engine::Node>> ShopCellList::shownCells(bool effect) const {
    std::vector<engine::Ref<engine::Node>> cells;
    if (!m_listView) return cells;
    for (const auto& [index, cell] : m_listView->ShownItems()) {
        if (auto* ctrl = cell->get<ShopItemCtrl>(); ctrl && ctrl->Effect) ctrl->Effect->setActive(effect);
        // Ends a scale tween still running from an earlier animation, which would otherwise
        // overwrite the scale the callers set next.
        engine::Tweens::kill(cell);
        cells.emplace_back(cell);
    }
    return cells;
}

engine::Task<void> ShopCellList::PlayRefreshAni() {
    RefreshAllItem();
    auto cells = shownCells(true);
    // Runs at the call, before the coroutine first waits, so the rebuilt cells do not show at full
    // size ahead of their pop-in.
    for (auto& cell : cells) cell->setLocalScale(0);
    return PopIn(engine::Ref<UIScrollView>(m_listView), std::move(cells), generation, ++*generation);
}

engine::Task<void> ShopCellList::PopIn(engine::Ref<UIScrollView> list,
                                       std::vector<engine::Ref<engine::Node>> cells,
                                       std::shared_ptr<int> generation, int mine) {
    co_await engine::endOfFrame();
    for (auto& cell : cells) {
        // Checked again after each delay: a later pop-in or pop-out has raised the counter, or the
        // view is gone, and the remaining cells are left alone.
        if (*generation != mine || !list) co_return;
        if (!cell || !cell->activeInHierarchy()) continue;
        engine::Tweens::scale(cell.get(), 1.0f, 0.4).setEase(engine::Ease::OutBack);
        co_await Vastrel::AsyncHelp::Delay(0.05f);
    }
}

engine::Task<void> ShopCellList::BackRefreshAni(std::function<void()> then) {
    // Stops a pop-in that is still running; it would go on scaling cells up while this shrinks
    // them.
    ++*generation;
    auto cells = shownCells(false);
    for (auto& cell : cells) cell->setLocalScale(1);
    return PopOut(std::move(cells), std::move(then));
}

engine::Task<void> ShopCellList::PopOut(std::vector<engine::Ref<engine::Node>> cells,
                                        std::function<void()> then) {
    for (auto it = cells.rbegin(); it != cells.rend(); ++it) {
        if (!*it || !(*it)->activeInHierarchy()) continue;
        engine::Tweens::scale(it->get(), 0.0f, 0.4).setEase(engine::Ease::InBack);
        co_await Vastrel::AsyncHelp::Delay(0.05f);
    }
    // Outlasts the 0.4 tween of the last cell, so `then` runs once that cell has shrunk. With no
    // cells to shrink, `then` still runs after this wait.
    co_await Vastrel::AsyncHelp::Delay(0.45f);
    if (then) then();
}

}  // namespace Quorrel
