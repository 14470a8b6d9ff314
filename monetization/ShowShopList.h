#pragma once

namespace Quorrel {

class IapShopElement;

/// One entry of a displayed shop list: a shop-table row with the type that picks its cell.
class ShowShopList {
  public:
    /// The "more" button's entry type; it carries no row.
    static constexpr int MoreType = -1;
    /// The restore button's entry type; its row may be absent.
    static constexpr int RestoreType = -2;

    /// The row's type, or `MoreType` / `RestoreType`.
    int Type = 0;
    /// The row, owned by the shop table; null for "more" and for a restore entry without a row.
    const IapShopElement* Data = nullptr;
};

}  // namespace Quorrel
