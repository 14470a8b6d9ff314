#pragma once

#include <functional>
#include <vector>

#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "monetization/ShowShopList.h"

namespace engine {
class Node;
}

namespace Quorrel {

class UIScrollView;

/// The shop list as both shop screens show it: the entries with a blank spacer first, their
/// cells by entry type in the recycling list, and the staggered pop-in and pop-out.
class ShopCellList {
  public:
    /// The cell template of an entry type; "empty" for the spacer and any type without one.
    static const char* TemplateOf(int type);

    /// With `logCells` the factory logs each index it is asked for.
    ShopCellList(UIScrollView* listView, bool logCells) : m_listView(listView), logCells(logCells) {}

    /// Takes the list again from the shop logic and shows it from the top, initialising the
    /// recycling list on first use.
    void RefreshAllItem();
    engine::Node* OmGetItemByIndex(UIScrollView& view, int index);
    /// Rebuilds, then pops the shown cells in one after another.
    engine::Task<void> PlayRefreshAni();
    /// Pops the shown cells out from the last, then runs `then`.
    engine::Task<void> BackRefreshAni(std::function<void()> then);

    UIScrollView* m_listView = nullptr;
    std::vector<ShowShopList> ShopItemList;

  private:
    static engine::Task<void> PopIn(engine::Ref<UIScrollView> list,
                                    std::vector<engine::Ref<engine::Node>> cells,
                                    std::shared_ptr<int> generation, int mine);
    static engine::Task<void> PopOut(std::vector<engine::Ref<engine::Node>> cells,
                                     std::function<void()> then);
    std::vector<engine::Ref<engine::Node>> shownCells(bool effect) const;
    bool logCells;
    /// A newer pop-in ends the running one.
    std::shared_ptr<int> generation = std::make_shared<int>(0);
};

}  // namespace Quorrel
