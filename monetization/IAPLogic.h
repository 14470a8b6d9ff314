#pragma once

#include <string>
#include <vector>

#include "engine/core/Task.h"
#include "foundation/clock/DateTime.h"
#include "monetization/IapShopElement.h"
#include "sdk/store/PurchasingService.h"

namespace Quorrel {

/// The shop's products: registers the active rows with the store adapter, wraps purchase and
/// restore, and grants what a bought row contains when the store reports the purchase. Owned
/// by the logic registry for the whole process, so the purchase handler is attached once.
class IAPLogic {
  public:
    /// Registers the active rows (no restore rows; on Amazon only rows with an Amazon id) and
    /// initialises the store adapter. Called at start-up and when the shop opens.
    void Init(bool isForce);
    /// The adapter's purchase and its answer.
    engine::Task<bool> Buy(std::string productId);
    /// The adapter's restore; purchases it delivers meanwhile are granted without the event.
    engine::Task<bool> Restore();
    /// The adapter's purchase handler.
    void OnBuySucc(const sdk::PurchaseEventArgs& args);
    /// The grant of one purchase, then the purchase event unless a rule holds it back.
    void OnBuySucc(const std::string& productId, const std::string& transactionId);
    /// Adds the row's contents to the player record.
    void doBuySuccess(const std::string& productId);
    /// The analytics price of a purchase; the row must exist.
    float CalcPrice(const std::string& productId);
    /// The rows of the active price group (0 or GameConfig's group), in table order.
    std::vector<IapShopElement*> getAllIapShopElementByGroup();
    /// The first active row named `productId` (exact), or null.
    IapShopElement* getIapShopElementByProductIdGroup(const std::string& productId);

    std::string subscriptionName;
    bool isAddOnBuySucc = false;
    int restoreClickWaitSeconds = 180;
    /// When the running restore began (UTC); the minimum date while none runs.
    Vastrel::DateTime restoreClickTime = Vastrel::DateTime::MinValue();
};

}  // namespace Quorrel
