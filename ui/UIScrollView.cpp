/*
 * Shows long lists with few nodes, in two ways. For bound records, InitData sizes a pool of row
 * views and the content, and scrolling then moves views between the ends of ItemsList and rebinds
 * them; view i stands for record currentIndex + i, and the refresh methods rely on that. Once a
 * factory is set, the vertical list works through layoutCells instead, which makes, measures,
 * places and releases cells of differing heights. Both ways are driven by one ScrollRect listener
 * through the virtual OnScroll.
 */
#include "ui/UIScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "engine/res/Resources.h"
#include "engine/scene/Node.h"
#include "engine/ui/ScrollRect.h"
#include "ui/UIUtil.h"

namespace Quorrel {

ENGINE_COMPONENT(UIScrollView);
ENGINE_COMPONENT(UIScrollViewH);

void RecyclingList::configure(const nlohmann::json& properties, const engine::TemplateContext& context) {
    Component::configure(properties, context);
    // The current value is passed as the default, so a key absent from the properties leaves its
    // field unchanged.
    Item = properties.value("item", Item);
    ExtraItemCount = properties.value("extraItemCount", ExtraItemCount);
    headSpace = properties.value("headSpace", headSpace);
    tailSpace = properties.value("tailSpace", tailSpace);
}

void RecyclingList::awake() {
    ScrollRect = node()->get<engine::ScrollRect>();
    if (!ScrollRect) engine::Log::error(typeName() + " on " + node()->path() + " needs a ScrollRect");
    AddListener();
}

void RecyclingList::AddListener() {
    // A nonzero listenerId means already subscribed, so repeated calls do not make OnScroll run
    // twice per change. The callback captures this, which is why onDestroy must unsubscribe.
    if (!ScrollRect || listenerId) return;
    listenerId = ScrollRect->onValueChanged.add([this](engine::Vec2) { OnScroll(); });
}

void RecyclingList::RemoveListener() {
    if (ScrollRect && listenerId) ScrollRect->onValueChanged.remove(listenerId);
    listenerId = 0;
}

// Prefers the size of a live row view, then the size written in the template's rect, and falls
// back to 100 by 100 when neither exists.
engine::Vec2 RecyclingList::ItemTemplateSize() {
    if (!ItemsList.empty()) return ItemsList.front()->node()->size();
    auto tpl = engine::Resources::current().loadTemplate(Item);
    const auto& rect = tpl->root.value("rect", nlohmann::json::object());
    if (rect.contains("size")) return {rect["size"][0].get<float>(), rect["size"][1].get<float>()};
    return {100, 100};
}

void RecyclingList::InitItems() {
    if (!ScrollRect || !ScrollRect->content()) return;
    engine::Node* content = ScrollRect->content();
    itemSize = ItemTemplateSize();
    const float view = horizontal ? ScrollRect->viewport()->size().x : ScrollRect->viewport()->size().y;
    const float step = horizontal ? itemSize.x : itemSize.y;
    // Enough views to cover the viewport, plus the spares, plus one for a row cut at the edge. A
    // 450 viewport with 100 rows and one extra gives 5 + 1 + 1 = 7. The next line caps this at the
    // record count, so an empty list keeps no views.
    int needed = (step > 0 ? static_cast<int>(std::ceil(view / step)) : 0) + ExtraItemCount + 1;
    needed = std::min(needed, static_cast<int>(DataList.size()));
    if (needed != static_cast<int>(ItemsList.size()))
        ItemsList = Vastrel::UI::UIUtil::AddTItemInLayoutGroup<SVItem>(content, Item, needed);
    // The content is sized for all the records, not just the pooled views, so the scroll range
    // matches the full list. Head and tail space count only in the vertical list.
    const float records = static_cast<float>(DataList.size());
    if (horizontal)
        content->setSizeWithCurrentAnchors(0, itemSize.x * records);
    else
        content->setSizeWithCurrentAnchors(1, headSpace + itemSize.y * records + tailSpace);
}

int RecyclingList::checkCurrentIndex(int index) const {
    // The last index that still leaves a record for each view: 20 records and 7 views give 13, so
    // a request for 18 becomes 13. With fewer records than views the result is 0.
    const int last = static_cast<int>(DataList.size()) - static_cast<int>(ItemsList.size());
    return std::clamp(index, 0, std::max(0, last));
}

void RecyclingList::InitData(std::optional<std::vector<std::shared_ptr<SVData>>> dataList, int index) {
    if (dataList) DataList = std::move(*dataList);
    // The pool must be sized before the index is clamped, since checkCurrentIndex reads
    // ItemsList.size(). Without a new dataList the old records are kept and shown again.
    InitItems();
    currentIndex = checkCurrentIndex(index);
    RefreshItemsView();
}

void RecyclingList::RefreshItemsView() {
    for (int i = 0; i < static_cast<int>(ItemsList.size()); ++i) RefreshItemByIndex(i);
}

void RecyclingList::RefreshItemByIndex(int index) {
    if (ItemsList.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(ItemsList.size()) - 1);
    const int record = currentIndex + index;
    // A null record leaves the view with the data and position it had.
    if (record < 0 || record >= static_cast<int>(DataList.size()) || !DataList[record]) return;
    ItemsList[index]->UpdateData(DataList[record]);
    UpdateItemPos(index, record);
}

void RecyclingList::RefreshItemPosByIndex(int index) {
    if (ItemsList.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(ItemsList.size()) - 1);
    UpdateItemPos(index, currentIndex + index);
}

// Binds a view to a chosen record without moving it or changing currentIndex, so the next refresh
// of that view puts its regular record back.
void RecyclingList::UpdateItemData(int index, int dIndex) {
    if (ItemsList.empty() || DataList.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(ItemsList.size()) - 1);
    dIndex = std::clamp(dIndex, 0, static_cast<int>(DataList.size()) - 1);
    if (DataList[dIndex]) ItemsList[index]->UpdateData(DataList[dIndex]);
}

void RecyclingList::UpdateItemPos(int index, int pIndex) {
    if (ItemsList.empty() || DataList.empty()) return;
    index = std::clamp(index, 0, static_cast<int>(ItemsList.size()) - 1);
    pIndex = std::clamp(pIndex, 0, static_cast<int>(DataList.size()) - 1);
    engine::Node* view = ItemsList[index]->node();
    if (horizontal)
        view->setAnchoredPosition({itemSize.x * (pIndex + 0.5f), 0});
    else
        view->setLocalPosition({0, -(headSpace + itemSize.y * (pIndex + 0.5f))});
}

float RecyclingList::checkOffset(float offset) const {
    if (offset < 0 || !ScrollRect || !ScrollRect->content()) return 0;
    const int axis = horizontal ? 0 : 1;
    const float contentSize = axis ? ScrollRect->content()->size().y : ScrollRect->content()->size().x;
    const float viewSize = axis ? ScrollRect->viewport()->size().y : ScrollRect->viewport()->size().x;
    // Content that fits inside the viewport cannot move, so its offset is 0; otherwise the limit
    // is the part that overhangs.
    if (contentSize <= viewSize) return 0;
    return std::min(offset, contentSize - viewSize);
}

float RecyclingList::contentOffset() const {
    const engine::Vec2 pos = ScrollRect->content()->anchoredPosition();
    // Content moves left as a horizontal list advances, hence the sign change. Vertically the head
    // space is taken off first, so it does not count as scrolled rows: y 260 with head space 50
    // gives 210, which is row 2 at height 100.
    return horizontal ? -pos.x : checkOffset(pos.y - headSpace);
}

void RecyclingList::OnScroll() {
    if (!ScrollRect || !ScrollRect->content() || ItemsList.empty()) return;
    const float step = horizontal ? itemSize.x : itemSize.y;
    if (step <= 0) return;
    const int next = checkCurrentIndex(static_cast<int>(std::floor(contentOffset() / step)));
    if (next == currentIndex) return;
    const int old = currentIndex;
    // Set before any rebinding, because the refresh methods find their record through
    // currentIndex.
    currentIndex = next;
    const int count = std::abs(old - next);
    const int views = static_cast<int>(ItemsList.size());
    // After a jump of at least a whole pool no view keeps its record, so rotating would gain
    // nothing and all are rebound in place.
    if (count >= views) {
        RefreshItemsView();
        return;
    }
    for (int i = 0; i < count; ++i) {
        if (next > old) {
            SVItem* first = ItemsList.front();
            ItemsList.erase(ItemsList.begin());
            ItemsList.push_back(first);
            // Gives the records that came into range, in order. Moving from 0 to 2 with 5 views
            // yields 2 + 5 - 2 + 0 = 5 and then 6.
            const int record = next + views - count + i;
            if (record < static_cast<int>(DataList.size()) && DataList[record])
                first->UpdateData(DataList[record]);
            UpdateItemPos(views - 1, record);
        } else {
            SVItem* last = ItemsList.back();
            ItemsList.pop_back();
            // Inserting at i rather than at the front keeps the records ascending: going from 5 to
            // 3, the first view taken gets record 3 and the second gets record 4.
            ItemsList.insert(ItemsList.begin() + i, last);
            RefreshItemByIndex(i);
        }
    }
}

float UIScrollView::GetIndexOffset(int index, float offsetY) const {
    return checkOffsetY(headSpace + offsetY + itemSize.y * static_cast<float>(index));
}

void UIScrollView::SetContentOffsetY(float offsetY) {
    if (!ScrollRect || !ScrollRect->content()) return;
    const float a = checkOffsetY(offsetY - headSpace);
    const int next = itemSize.y > 0 ? checkCurrentIndex(static_cast<int>(std::floor(a / itemSize.y))) : 0;
    if (next != currentIndex) {
        currentIndex = next;
        RefreshItemsView();
    }
    engine::Node* content = ScrollRect->content();
    content->setAnchoredPosition({content->anchoredPosition().x, a});
}

void UIScrollView::InitListView(int count, ItemFactory onGetItemByIndex) {
    // Stored before the count is set, because layoutCells does nothing without a factory.
    factory = std::move(onGetItemByIndex);
    SetListItemCount(count, true);
}

engine::Node* UIScrollView::NewListViewItem(const std::string& templateName) {
    if (!ScrollRect || !ScrollRect->content()) return nullptr;
    auto& free = freeCells[templateName];
    engine::Node* cell = nullptr;
    if (!free.empty()) {
        cell = free.back();
        free.pop_back();
    } else {
        cell = engine::Resources::current().instantiate("UI/Widgets/" + templateName, ScrollRect->content());
    }
    cell->setActive(true);
    cell->setLocalScale(1);
    // layoutCells files the new cell under this name, so the factory must return the cell from its
    // latest call here. A reused cell still holds its old contents and has to be filled again.
    makingTemplate = templateName;
    return cell;
}

void UIScrollView::SetListItemCount(int count, bool resetPos) {
    itemCount = std::max(0, count);
    // The cell types at each index may change with the count, so known heights are dropped.
    heights.assign(static_cast<size_t>(itemCount), 0.0f);
    releaseAll();
    if (resetPos && ScrollRect && ScrollRect->content()) {
        engine::Node* content = ScrollRect->content();
        content->setAnchoredPosition({content->anchoredPosition().x, 0});
    }
    layoutCells();
}

// Cells are released first so the factory can take the same nodes back. Unlike SetListItemCount,
// this keeps the known heights and the scroll position.
void UIScrollView::RefreshAllShownItem() {
    releaseAll();
    layoutCells();
}

void UIScrollView::MovePanelToItemIndex(int index, float offset) {
    if (!ScrollRect || !ScrollRect->content()) return;
    float top = headSpace;
    for (int i = 0; i < std::min(index, itemCount); ++i) top += heightOf(i);
    // The first layout gives the content its height, which checkOffsetY needs for clamping; the
    // second makes the cells around the new position.
    layoutCells();
    engine::Node* content = ScrollRect->content();
    content->setAnchoredPosition({content->anchoredPosition().x, checkOffsetY(top - headSpace + offset)});
    layoutCells();
}

std::vector<std::pair<int, engine::Node*>> UIScrollView::ShownItems() const {
    std::vector<std::pair<int, engine::Node*>> cells;
    for (const auto& [index, cell] : shown) cells.emplace_back(index, cell.node);
    return cells;
}

void UIScrollView::OnScroll() {
    if (factory)
        layoutCells();
    else
        RecyclingList::OnScroll();
}

// A stored 0 means not measured yet. The index must lie in 0 to itemCount - 1, as it is not
// checked.
float UIScrollView::heightOf(int index) const {
    const float known = heights[static_cast<size_t>(index)];
    if (known > 0) return known;
    // An index not yet made is guessed at the first known height until its cell exists.
    for (float h : heights)
        if (h > 0) return h;
    return 100;
}

void UIScrollView::release(const Cell& cell) {
    // The node is only hidden and stays under the content, ready for NewListViewItem to hand out
    // again.
    cell.node->setActive(false);
    freeCells[cell.templateName].push_back(cell.node);
}

void UIScrollView::releaseAll() {
    for (const auto& [index, cell] : shown) release(cell);
    shown.clear();
}

// Walks all indices from the top, adding up heights, so each cell's place depends on those before
// it. The margin keeps cells a quarter viewport beyond each edge: a view of 800 at offset 1000
// holds cells touching the span from 800 to 2000.
void UIScrollView::layoutCells() {
    if (!factory || !ScrollRect || !ScrollRect->content() || !ScrollRect->viewport()) return;
    engine::Node* content = ScrollRect->content();
    const float view = ScrollRect->viewport()->size().y;
    const float offset = std::max(0.0f, content->anchoredPosition().y);
    const float margin = view * 0.25f;
    float top = headSpace;
    for (int i = 0; i < itemCount; ++i) {
        const bool visible = top + heightOf(i) > offset - margin && top < offset + view + margin;
        auto at = shown.find(i);
        if (visible && at == shown.end()) {
            // Cleared so that the name of an earlier cell cannot be filed with this one.
            makingTemplate.clear();
            engine::Node* cell = factory(*this, i);
            // A null cell is not recorded, so the factory is asked again at the next layout while
            // the index is in range.
            if (cell) {
                at = shown.emplace(i, Cell{cell, makingTemplate}).first;
                heights[static_cast<size_t>(i)] = cell->size().y;
            }
        } else if (!visible && at != shown.end()) {
            release(at->second);
            shown.erase(at);
            at = shown.end();
        }
        // Read again because a cell made just above now has a measured height in place of the
        // guess.
        const float h = heightOf(i);
        if (at != shown.end()) at->second.node->setLocalPosition({0, -(top + h * 0.5f)});
        top += h;
    }
    content->setSizeWithCurrentAnchors(1, top + tailSpace);
}

float UIScrollViewH::GetIndexOffset(int index, float offsetX) const {
    return checkoffsetX(offsetX + itemSize.x * static_cast<float>(index));
}

// Clamps the offset, rebinds the pool only if the first record changes, and then stores the
// negated offset, which contentOffset turns back.
void UIScrollViewH::SetContentoffsetX(float offsetX) {
    if (!ScrollRect || !ScrollRect->content()) return;
    const float a = checkoffsetX(offsetX);
    const int next = itemSize.x > 0 ? checkCurrentIndex(static_cast<int>(std::floor(a / itemSize.x))) : 0;
    if (next != currentIndex) {
        currentIndex = next;
        RefreshItemsView();
    }
    engine::Node* content = ScrollRect->content();
    content->setAnchoredPosition({-a, content->anchoredPosition().y});
}

}  // namespace Quorrel
