#pragma once

#include <string>

#include "monetization/IapShopElement.h"

namespace Quorrel {

/// The shop's products and their purchases. For now only the row lookup the statistics need.
class IAPLogic {
  public:
    /// The IapShop row of the current price group named `name`, or null.
    IapShopElement* getIapShopElementByProductIdGroup(const std::string& name);
};

}  // namespace Quorrel
