#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/RecentLog.h"
#include "engine/scene/Object.h"
#include "sdk/store/PurchasingService.h"
#include "sdk/store/SubscriptionManager.h"
#include "sdk/system/LaterFrames.h"

namespace engine {
class Node;
}

namespace sdk {

/// The local purchasing service. Every answer comes on a later frame. A purchase opens the
/// "StorePanel" system panel, where a person (or a test's tap) buys, cancels, fails or asks to
/// decide later; tests may script the answer instead. Owned non-consumables and subscriptions
/// and purchases left pending live in "store-simulation.json" in the data folder, so they
/// outlast the process as a store account would. The running store comes from the "store"
/// setting; prices from "store.localPrices" and titles from "store.localTitles" (each an
/// object, or its JSON text, by generic id).
class StoreSimulation : public PurchasingService,
                        public StoreController,
                        public ExtensionProvider,
                        public AppleExtensions {
  public:
    static constexpr const char* FileName = "store-simulation.json";
    static constexpr const char* PricesSetting = "store.localPrices";
    static constexpr const char* TitlesSetting = "store.localTitles";

    enum class Answer { Buy, Cancel, Fail, Defer };
    struct ScriptedAnswer {
        Answer answer = Answer::Buy;
        int frames = 1;
    };
    struct Controls {
        bool initFails = false;
        InitializationFailureReason initFailure = InitializationFailureReason::PurchasingUnavailable;
        /// Taken by the next purchase, which then opens no panel.
        std::optional<ScriptedAnswer> nextPurchase;
        /// Delivered again after every successful initialisation, as a store replays unfinished
        /// or owned purchases.
        std::vector<std::string> replayAtInit;
        /// The Apple restore's answer, and whether it delivers the owned purchases again first.
        bool appleRestoreSucceeds = true;
        bool appleRestoreRedelivers = true;
        /// Products the store lists but does not sell now.
        std::set<std::string> unavailable;
        /// Prices by generic id, over the setting.
        std::map<std::string, std::string> prices;
        /// What the receipts of these subscriptions say.
        std::map<std::string, SubscriptionManager::Facts> subscriptions;
        /// The Apple store's introductory-price JSON by store-specific id.
        std::map<std::string, std::string> introductoryPrices;
    };

    /// Makes a fresh simulation the current service and hands it to the caller (tests).
    static std::shared_ptr<StoreSimulation> install();

    StoreSimulation();
    ~StoreSimulation() override;

    // PurchasingService
    void Initialize(StoreListener& listener, const ConfigurationBuilder& builder) override;
    // StoreController
    std::vector<Product>& all() override { return catalogue; }
    void InitiatePurchase(const std::string& productId) override;
    // ExtensionProvider
    AppleExtensions& GetAppleExtensions() override { return *this; }
    // AppleExtensions
    void RestoreTransactions(std::function<void(bool)> done) override;
    void RegisterPurchaseDeferredListener(std::function<void(const Product&)> listener) override;
    std::optional<std::map<std::string, std::string>> GetIntroductoryPriceDictionary() override;

    // Test calls.
    /// The account owns this product from now on (a purchase of an earlier install).
    void own(const std::string& productId);
    /// The store delivers this product on a later frame with no purchase asked for.
    void deliver(const std::string& productId);
    /// Whether the account owns the product, as the data folder's file says.
    bool owns(const std::string& productId);
    /// A purchase waits for its panel or its scripted answer.
    bool purchasePending() const { return busy; }
    /// The receipt a purchase of this product gets in the running store.
    std::string receiptFor(const ProductDefinition& definition, const std::string& transactionID) const;

    Controls control;
    int inits = 0;
    int restores = 0;
    /// The definitions of each initialisation, and the generic id of each purchase asked for.
    engine::RecentLog<std::vector<ProductDefinition>> registrations;
    engine::RecentLog<std::string> purchases;

  private:
    void later(int frames, std::function<void()> work);
    std::vector<ProductDefinition> definitionsOf(const ConfigurationBuilder& builder) const;
    void buildCatalogue(const std::vector<ProductDefinition>& definitions);
    void answer(const std::string& productId, Answer answer);
    void complete(Product product);
    Product productOrStub(const std::string& productId);
    void load();
    void save() const;
    std::string nextTransactionId();
    std::string storeName() const;

    LaterFrames due;
    StoreListener* listener = nullptr;
    std::vector<Product> catalogue;
    std::function<void(const Product&)> deferredListener;
    bool busy = false;
    engine::Ref<engine::Node> panel;
    // The file's content: owned and pending purchases by generic id, and the transaction counter.
    nlohmann::json account;
    bool loaded = false;
};

}  // namespace sdk
