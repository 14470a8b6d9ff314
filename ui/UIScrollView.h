#pragma once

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
    void OnScroll();

    bool horizontal;
    float headSpace = 0, tailSpace = 0;

  private:
    float contentOffset() const;
    engine::Vec2 ItemTemplateSize();
    int listenerId = 0;
};

class UIScrollView : public RecyclingList {
  public:
    ENGINE_COMPONENT_NAME(UIScrollView)
    UIScrollView() : RecyclingList(false) {}
    float GetIndexOffset(int index, float offsetY) const;
    void SetContentOffsetY(float offsetY);
    float checkOffsetY(float offsetY) const { return checkOffset(offsetY); }
    float& HeadSpace() { return headSpace; }
    float& TailSpace() { return tailSpace; }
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
