#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "monetization/ShowShopList.h"

namespace Quorrel {

/// Which products the shop shows and in which order, and the one way the screens buy: the
/// waiting overlay covers the screen while a store purchase runs.
class ShopLogic {
  public:
    /// 0 the short list, 1 the full list. Kept between shop openings.
    int NowShowListType = 0;

    /// The list to display: a running offer first, then the short list fitted to the
    /// player's spending (ending in "more") or the full list (ending in restore).
    std::vector<ShowShopList> GetShopList() const;
    /// At most `getcount` active rows of `type`: a window of the table around the last row
    /// priced at most `hightPrice`, sorted by price with equal prices in table order.
    std::vector<ShowShopList> GetShopByType(int type, int getcount, float hightPrice) const;
    /// True when the product was bought and granted; false when it failed or was cancelled.
    engine::Task<bool> Buy(std::string productId);
    engine::Task<bool> buyPiggy();

  private:
    static engine::Task<bool> buyBehindWaiting(std::string productId);
};

}  // namespace Quorrel
