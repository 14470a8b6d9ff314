#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace sdk {

/// The store's product kinds, numbered as the service numbers them.
enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

enum class InitializationFailureReason { PurchasingUnavailable, NoProductsAvailable, AppNotKnown };
enum class PurchaseFailureReason {
    PurchasingUnavailable,
    ExistingPurchasePending,
    ProductUnavailable,
    SignatureInvalid,
    UserCancelled,
    PaymentDeclined,
    DuplicateTransaction,
    Unknown
};
enum class PurchaseProcessingResult { Complete, Pending };

const char* reasonName(InitializationFailureReason reason);
const char* reasonName(PurchaseFailureReason reason);

/// The store names that key a product's store-specific ids and name a receipt's store.
struct StoreName {
    static constexpr const char* GooglePlay = "GooglePlay";
    static constexpr const char* AmazonApps = "AmazonApps";
    static constexpr const char* AppleAppStore = "AppleAppStore";
    static constexpr const char* MacAppStore = "MacAppStore";
};

/// A product as the game registers it: its generic id, its kind and its id in the running store.
struct ProductDefinition {
    std::string id;
    std::string storeSpecificId;
    ProductType type = ProductType::Consumable;
};

/// One product of the store's catalogue after initialisation.
struct Product {
    ProductDefinition definition;
    /// The store's localised price text; "" when the store has none.
    std::string localizedPriceString;
    /// The store's localised product title; "" when the store has none.
    std::string localizedTitle;
    bool availableToPurchase = true;
    /// A receipt proves an owned or just bought product; "" without one.
    std::string receipt;
    std::string transactionID;
    bool hasReceipt() const { return !receipt.empty(); }
};

/// The purchase the store hands to `ProcessPurchase`.
struct PurchaseEventArgs {
    Product purchasedProduct;
};

/// The catalogue to register: each product with its kind and its id per store.
class ConfigurationBuilder {
  public:
    struct Entry {
        std::string id;
        ProductType type;
        std::map<std::string, std::string> storeIds;
    };
    ConfigurationBuilder& AddProduct(std::string id, ProductType type,
                                     std::map<std::string, std::string> storeIds);
    const std::vector<Entry>& products() const { return entries; }

  private:
    std::vector<Entry> entries;
};

/// The catalogue and the purchase entry point, handed out by a successful initialisation.
class StoreController {
  public:
    virtual ~StoreController() = default;
    virtual std::vector<Product>& all() = 0;
    /// The product with this generic id, or null.
    Product* withID(const std::string& id);
    /// Starts the store's purchase of the product; the outcome reaches the listener later.
    virtual void InitiatePurchase(const std::string& productId) = 0;
};

/// The Apple store's extras; on the other stores an object of the same shape that does nothing.
class AppleExtensions {
  public:
    virtual ~AppleExtensions() = default;
    /// Asks the store to deliver the owned purchases again; `done` says whether that ran.
    virtual void RestoreTransactions(std::function<void(bool)> done) = 0;
    virtual void RegisterPurchaseDeferredListener(std::function<void(const Product&)> listener) = 0;
    /// The introductory-price JSON of each subscription by store-specific id, or none.
    virtual std::optional<std::map<std::string, std::string>> GetIntroductoryPriceDictionary() = 0;
};

class ExtensionProvider {
  public:
    virtual ~ExtensionProvider() = default;
    virtual AppleExtensions& GetAppleExtensions() = 0;
};

/// The game's side of the service; the service calls these on the main thread, in later frames.
class StoreListener {
  public:
    virtual ~StoreListener() = default;
    virtual void OnInitializeFailed(InitializationFailureReason reason, const std::string& message) = 0;
    virtual PurchaseProcessingResult ProcessPurchase(const PurchaseEventArgs& args) = 0;
    virtual void OnPurchaseFailed(const Product& product, PurchaseFailureReason reason) = 0;
    virtual void OnInitialized(StoreController& controller, ExtensionProvider& extensions) = 0;
    virtual void OnInitializeFailed(InitializationFailureReason reason) = 0;
};

/// The store's purchasing service. The listener must outlive the service's answers.
class PurchasingService {
  public:
    virtual ~PurchasingService() = default;
    virtual void Initialize(StoreListener& listener, const ConfigurationBuilder& builder) = 0;

    static PurchasingService& current();
    /// Replaces the service; null puts the process's one local simulation back.
    static void setCurrent(std::shared_ptr<PurchasingService> service);
};

}  // namespace sdk
