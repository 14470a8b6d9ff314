#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Task.h"

#include "monetization/SubscriptionInfo.h"

namespace Quorrel {

/// The adapter to the store's purchasing service: products are registered with the store and
/// restores go through it; the desktop store has no subscription details.
class IAPSDK {
  public:
    static IAPSDK& Instance();
    /// Registers the products with the store.
    void InitProducts(std::vector<std::string> productIds);
    /// Adds a handler called with the product id of each purchase that succeeded.
    void SubscribePurchaseSucc(std::function<void(const std::string&)> handler);
    /// Whether the restore succeeded, on a later frame.
    engine::Task<bool> Restore();
    std::vector<std::string> products;
    std::vector<std::function<void(const std::string&)>> purchaseSuccHandlers;

    /// The store's details of an owned subscription product, or none.
    std::optional<SubscriptionInfo> GetSubscriptionInfo(const std::string& name) const;

    /// Details the store reports for a product (tests).
    void SetSubscriptionInfoForTest(const std::string& name, SubscriptionInfo info) { owned[name] = info; }
    void ResetForTest() {
        owned.clear();
        products.clear();
        purchaseSuccHandlers.clear();
    }

  private:
    std::map<std::string, SubscriptionInfo> owned;
};

}  // namespace Quorrel
