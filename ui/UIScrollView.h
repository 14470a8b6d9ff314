#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Object.h"
#include "ui/SVItem.h"

namespace engine {
class ScrollRect;
}

namespace Quorrel {

/// A recycling list: only as many row views as fit in the viewport (plus spares) exist; as the
/// player scrolls, views leaving one end move to the other and bind to the next records.
/// `UIScrollView` runs vertically (rows grow down from the content's top), `UIScrollViewH`
/// horizontally (rows grow right).
class RecyclingList : public engine::Component {
  public:
    /// Replaces the records (when given), sizes the pool and the content, and shows `currentIndex`.
    void InitData(std::optional<std::vector<std::shared_ptr<SVData>>> dataList, int currentIndex);
    void InitItems();
    int checkCurrentIndex(int index) const;
    void setCurrent(int value) { currentIndex = checkCurrentIndex(value); }
    void RefreshItemsView();
    void RefreshItemByIndex(int index);
    void RefreshItemPosByIndex(int index);
    void UpdateItemData(int index, int dIndex);
    void UpdateItemPos(int index, int pIndex);
    void AddListener();
    void RemoveListener();

    engine::ScrollRect* ScrollRect = nullptr;
    std::vector<SVItem*> ItemsList;
    /// The row view template, a resource path ("UI/Widgets/RankItem").
    std::string Item;
    int ExtraItemCount = 1;
    std::vector<std::shared_ptr<SVData>> DataList;
    int currentIndex = 0;
    engine::Vec2 itemSize;

    void awake() override;
    void onDestroy() override { RemoveListener(); }
    void configure(const nlohmann::json& properties, const engine::TemplateContext& context) override;

  protected:
    explicit RecyclingList(bool horizontal) : horizontal(horizontal) {}
    /// Clamps a content offset to what the content can move inside the viewport.
    float checkOffset(float offset) const;
    virtual void OnScroll();

    bool horizontal;
    float headSpace = 0, tailSpace = 0;

  private:
    float contentOffset() const;
    engine::Vec2 ItemTemplateSize();
    int listenerId = 0;
};

/// The vertical list. Besides the one-template rows of `InitData` it can make its cells through
/// a factory: per index the caller picks a template by name (`NewListViewItem`) and fills it;
/// each template keeps its own height, and cells leaving the viewport wait, by template, for
/// reuse.
class UIScrollView : public RecyclingList {
  public:
    ENGINE_COMPONENT_NAME(UIScrollView)
    UIScrollView() : RecyclingList(false) {}
    float GetIndexOffset(int index, float offsetY) const;
    void SetContentOffsetY(float offsetY);
    float checkOffsetY(float offsetY) const { return checkOffset(offsetY); }
    float& HeadSpace() { return headSpace; }
    float& TailSpace() { return tailSpace; }

    /// Makes the cell of an index, or returns null for none.
    using ItemFactory = std::function<engine::Node*(UIScrollView& view, int index)>;
    /// Switches the list to factory cells; once per list.
    void InitListView(int itemCount, ItemFactory onGetItemByIndex);
    bool IsListViewInited() const { return static_cast<bool>(factory); }
    /// A cell of the template "UI/Widgets/<templateName>", reused when one is free. Only for
    /// the factory while it makes a cell.
    engine::Node* NewListViewItem(const std::string& templateName);
    /// Sets the count; `resetPos` scrolls back to the top. The shown cells are made again.
    void SetListItemCount(int itemCount, bool resetPos = true);
    /// Makes every shown cell again through the factory.
    void RefreshAllShownItem();
    /// Scrolls so the cell of `index` is at the top, `offset` below it.
    void MovePanelToItemIndex(int index, float offset = 0);
    /// The shown cells in index order.
    std::vector<std::pair<int, engine::Node*>> ShownItems() const;
    int ItemCount() const { return itemCount; }

  protected:
    void OnScroll() override;

  private:
    struct Cell {
        engine::Node* node = nullptr;
        std::string templateName;
    };
    void layoutCells();
    void releaseAll();
    void release(const Cell& cell);
    float heightOf(int index) const;

    ItemFactory factory;
    int itemCount = 0;
    std::vector<float> heights;
    std::map<int, Cell> shown;
    std::map<std::string, std::vector<engine::Node*>> freeCells;
    std::string makingTemplate;
};

class UIScrollViewH : public RecyclingList {
  public:
    ENGINE_COMPONENT_NAME(UIScrollViewH)
    UIScrollViewH() : RecyclingList(true) {}
    float GetIndexOffset(int index, float offsetX) const;
    void SetContentoffsetX(float offsetX);
    float checkoffsetX(float offsetX) const { return checkOffset(offsetX); }
};

}  // namespace Quorrel
