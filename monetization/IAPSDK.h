#pragma once

#include <optional>
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Task.h"
#include "sdk/store/PurchasingService.h"
#include "sdk/store/SubscriptionInfo.h"

namespace Quorrel {

/// The one adapter between the game and the store's purchasing service: initialises it with
/// the product list, turns its callbacks into awaitable purchases and restores, reports every
/// completed purchase through `OnBuySucc` and answers price and subscription questions. It
/// decides nothing about what a product gives.
class IAPSDK : public sdk::StoreListener {
  public:
    enum class Status { NotFinish = 0, Succ = 1, Failed = 2 };

    /// The one instance, made on first use and never destroyed: it outlives restarts.
    static IAPSDK& Instance();

    // Store-listener operations, in the order of the listener's slots.
    void OnInitializeFailed(sdk::InitializationFailureReason reason, const std::string& message) override;
    /// Always answers "complete": the product is consumed or acknowledged at once.
    sdk::PurchaseProcessingResult ProcessPurchase(const sdk::PurchaseEventArgs& args) override;
    void OnPurchaseFailed(const sdk::Product& product, sdk::PurchaseFailureReason reason) override;
    void OnInitialized(sdk::StoreController& controller, sdk::ExtensionProvider& extensions) override;
    void OnInitializeFailed(sdk::InitializationFailureReason reason) override;

    /// Starts the service's initialisation with `builder` unless there is no network, or the
    /// service is already initialised and `isForce` is false. The outcome arrives later.
    void Init(const sdk::ConfigurationBuilder& builder, bool isForce);
    bool IsInitialized() const;
    /// True when the purchase completed; false when it failed, was cancelled, deferred or did
    /// not start. Only the store's answer about this product ends the wait.
    engine::Task<bool> Buy(std::string productId);
    void BuyProductId(const std::string& productId);
    /// On the Apple store, whether its restore ran; elsewhere true at once (the store delivers
    /// owned purchases by itself). False before initialisation.
    engine::Task<bool> Restore();
    void AppleRestore();
    /// The localised price text of the product with this generic id; "" when not initialised
    /// or no such product exists.
    std::string GetLocalPrice(const std::string& name) const;
    /// The subscription information of an available, owned subscription whose receipt says
    /// enough; none otherwise.
    std::optional<sdk::SubscriptionInfo> GetSubscriptionInfo(const std::string& productId) const;
    static void PrintSubscriptionInfo(const std::optional<sdk::SubscriptionInfo>& info);
    void PrintSubscriptionInfos() const;
    /// The longest localised price text's length; -1 when not initialised or no price exists.
    int CalcMaxLocalPriceLength() const;
    /// The Apple deferred-purchase callback.
    void OnDeferred(const sdk::Product& product);
    /// Whether a receipt carries what the subscription reader needs.
    static bool checkIfProductIsAvailableForSubscriptionManager(const std::string& receipt);

    /// Purchase handlers: attach and detach with `add` and `remove`.
    engine::Event<const sdk::PurchaseEventArgs&> OnBuySucc;

    sdk::StoreController* mStoreController = nullptr;
    sdk::ExtensionProvider* mStoreExtensionProvider = nullptr;
    sdk::AppleExtensions* m_AppleExtensions = nullptr;
    Status buyStatus = Status::NotFinish;
    Status appleRestoreStatus = Status::NotFinish;
    /// The generic id the running `Buy` waits for; "" while none runs.
    std::string buyingProductId;

    /// Back to the state of a fresh process (tests).
    void ResetForTest();

  private:
    IAPSDK() = default;
    class Nested;
    std::optional<sdk::SubscriptionInfo> subscriptionInfoOf(const sdk::Product& product) const;
};

/// The holder: its instance is made when the holder is first touched and never freed.
class IAPSDK::Nested {
  public:
    static IAPSDK* const instance;
};

}  // namespace Quorrel
