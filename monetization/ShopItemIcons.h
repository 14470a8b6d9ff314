#pragma once

namespace engine {
class Node;
}

namespace Quorrel {

class IapShopElement;

/// The tool icons of a shop row, as the shop cells and the offer screens show them.
class ShopItemIcons {
  public:
    /// One icon per tool of `row` with a count, in the order take-out, hint, shuffle, unlimited
    /// life, as copies of `itemTemplate` (an IconItem) under `parent`; the template itself stays
    /// hidden and spare copies are hidden. Returns how many tools the row has.
    static int Fill(engine::Node* parent, engine::Node* itemTemplate, const IapShopElement& row);
};

}  // namespace Quorrel
