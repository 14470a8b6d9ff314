#pragma once

#include <string>

#include "engine/core/Task.h"

#include "monetization/IapShopElement.h"

namespace Quorrel {

/// The shop's products and their purchases. The granting of bought contents comes with the
/// shop; here the products are registered and the purchase handler is wired once.
class IAPLogic {
  public:
    /// Registers the shop's products (the IapShop rows of the current price group) with the
    /// store; subscribes the purchase handler on the first call only, so a restart adds none.
    void Init(bool isForce);
    /// Whether the store restored the player's purchases.
    engine::Task<bool> Restore();
    void OnPurchaseSucc(const std::string& productId);
    bool isPurchaseHandlerSubscribed = false;
    /// The IapShop row of the current price group named `name`, or null.
    IapShopElement* getIapShopElementByProductIdGroup(const std::string& name);
};

}  // namespace Quorrel
