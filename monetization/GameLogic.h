#pragma once

#include <string>

namespace Quorrel {

class IapShopElement;

/// Price texts shared by the shop cells and the offer screen.
class GameLogic {
  public:
    /// The struck-through price of `itemdata`: the store price (or shown price) of the first
    /// other row priced at its `OldPrice`; "" when no row is.
    static std::string GetOldPrice(const IapShopElement& itemdata);
};

}  // namespace Quorrel
