/*
 * Bridges the store service's callbacks to coroutines that end in a bool. Init passes this object
 * to the service as its listener, and OnInitialized keeps the controller and extension pointers
 * that buying, restoring and price lookups need. Buy and Restore each set a status to NotFinish,
 * start the store call and wait until a callback changes that status. ProcessPurchase also raises
 * OnBuySucc, so a delivery that no Buy waits for still reaches the handlers. Subscription details
 * come from product receipts, whose shape is checked before they are read.
 */
#include "monetization/IAPSDK.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "foundation/analytics/ShopTrackEvents.h"
#include "foundation/core/AsyncHelp.h"
#include "foundation/core/Util.h"
#include "sdk/store/SubscriptionManager.h"

namespace Quorrel {
namespace {

using nlohmann::json;
using Vastrel::Util;

// Zero and negative times count as not set; others are printed as raw milliseconds, not as a
// calendar date.
std::string dateText(int64_t utcMs) {
    return utcMs > 0 ? std::to_string(utcMs) + " ms UTC" : "unknown";
}

// Parsing runs with exceptions off, so malformed text gives a discarded value instead of a throw.
// That value, and valid JSON such as a list, both come back as null, which leaves callers a single
// is_object test.
json parseObject(const std::string& text) {
    json value = json::parse(text, nullptr, false);
    return value.is_object() ? value : json();
}

// A member that holds JSON text, parsed; null when it is absent, not text or not an object.
json nestedObject(const json& object, const char* member) {
    // The string test must precede get, which throws on a member of another type.
    const auto it = object.find(member);
    return it != object.end() && it->is_string() ? parseObject(it->get<std::string>()) : json();
}

}  // namespace

// Created during static initialisation and never deleted, so callbacks that hold its address stay
// valid until the process ends. Static initialisers in other source files must not call Instance,
// as their order against this one is not fixed.
IAPSDK* const IAPSDK::Nested::instance = new IAPSDK();

IAPSDK& IAPSDK::Instance() {
    return *Nested::instance;
}

// A failure is only logged. The stored pointers keep their values, so IsInitialized answers as
// before and a later Init can try again.
void IAPSDK::OnInitializeFailed(sdk::InitializationFailureReason reason, const std::string& message) {
    engine::Log::error(std::string("IAPSDK OnInitializeFailed InitializationFailureReason:") +
                       sdk::reasonName(reason) + " string:" + message);
}

// Runs for awaited purchases as well as for those the store delivers on its own. It leaves
// buyingProductId set, so the handlers can still compare it with the delivered id to see whether a
// Buy is waiting.
sdk::PurchaseProcessingResult IAPSDK::ProcessPurchase(const sdk::PurchaseEventArgs& args) {
    const sdk::Product& product = args.purchasedProduct;
    // The receipt proves the purchase to anyone who reads it: it stays out of every log.
    const json logged = {{"id", product.definition.id},
                         {"storeSpecificId", product.definition.storeSpecificId},
                         {"transactionID", product.transactionID}};
    engine::Log::info("IAPSDK ProcessPurchase: " + logged.dump());
    // Another product's delivery (a replay, a late approval) is granted but ends no wait.
    if (!buyingProductId.empty() && product.definition.id == buyingProductId) buyStatus = Status::Succ;
    // Handlers run before Complete is returned, so the reward is granted before the store is told
    // that the purchase is finished.
    if (OnBuySucc.count() > 0) OnBuySucc.invoke(args);
    IAPReceiptTrackEvent receipt;
    receipt.Receipt = product.receipt;
    receipt.Trigger();
    return sdk::PurchaseProcessingResult::Complete;
}

void IAPSDK::OnPurchaseFailed(const sdk::Product& product, sdk::PurchaseFailureReason reason) {
    engine::Log::error("IAPSDK OnPurchaseFailed: FAIL. Product: '" + product.definition.storeSpecificId +
                       "', PurchaseFailureReason: " + sdk::reasonName(reason));
    // A failure of another product leaves the current wait running.
    if (!buyingProductId.empty() && product.definition.id == buyingProductId) buyStatus = Status::Failed;
}

void IAPSDK::OnInitialized(sdk::StoreController& controller, sdk::ExtensionProvider& extensions) {
    engine::Log::info("IAPSDK OnInitialized: PASS");
    // Only addresses are kept, so the service must keep both objects alive for as long as they are
    // used here.
    mStoreController = &controller;
    mStoreExtensionProvider = &extensions;
    m_AppleExtensions = &extensions.GetAppleExtensions();
    m_AppleExtensions->RegisterPurchaseDeferredListener([this](const sdk::Product& p) { OnDeferred(p); });
    // Receipts are left out here too; whether a product has one is what the log needs.
    json products = json::array();
    for (const sdk::Product& p : controller.all())
        products.push_back({{"definition",
                             {{"id", p.definition.id},
                              {"storeSpecificId", p.definition.storeSpecificId},
                              {"type", static_cast<int>(p.definition.type)}}},
                            {"localizedPriceString", p.localizedPriceString},
                            {"availableToPurchase", p.availableToPurchase},
                            {"hasReceipt", p.hasReceipt()},
                            {"transactionID", p.transactionID}});
    engine::Log::info("IAPSDK OnInitialized products: " + products.dump(2));
    // Must come after the pointers are set: without a controller it returns at once, and the
    // introductory prices are read through the Apple extensions.
    PrintSubscriptionInfos();
}

void IAPSDK::OnInitializeFailed(sdk::InitializationFailureReason reason) {
    engine::Log::error(std::string("IAPSDK OnInitializeFailed InitializationFailureReason:") +
                       sdk::reasonName(reason));
}

// Offline, even a forced call returns without touching anything, so the store stays uninitialised
// until some later call finds a connection. isForce matters only once the store is ready: it
// registers the products again instead of returning early.
void IAPSDK::Init(const sdk::ConfigurationBuilder& builder, bool isForce) {
    engine::Log::info("IAPSDK Init ...");
    const bool online = Util::IsInternetReachable();
    engine::Log::info("IAPSDK isNetworkOK: " + Util::BoolText(online));
    if (!online) return;
    if (!isForce && IsInitialized()) return;
    engine::Log::info("IAPSDK Init PurchasingService.Initialize");
    // The outcome is reported through OnInitialized or OnInitializeFailed, so callers should ask
    // IsInitialized rather than take this return as success.
    sdk::PurchasingService::current().Initialize(*this, builder);
}

bool IAPSDK::IsInitialized() const {
    return mStoreController != nullptr && mStoreExtensionProvider != nullptr;
}

// One purchase can wait at a time: the status and the id are single fields, and a second Buy
// started meanwhile would take over both.
engine::Task<bool> IAPSDK::Buy(std::string productId) {
    // The status and the id must be set before the purchase starts. BuyProductId may write Failed
    // before it returns, and callbacks compare their product with buyingProductId; a later reset
    // would wipe out the answer.
    buyStatus = Status::NotFinish;
    buyingProductId = productId;
    BuyProductId(productId);
    // A purchase that cannot start has its answer already: no frame to wait.
    if (buyStatus == Status::NotFinish) {
        auto finished = Vastrel::AsyncHelp::WaitUntil([this] { return buyStatus != Status::NotFinish; });
        co_await finished;
    }
    // Cleared once the wait is over, so that a later replay of the same product counts as
    // delivered by the store and not as awaited. The status is left alone, as the result is read
    // from it next.
    buyingProductId.clear();
    const bool isSucc = buyStatus == Status::Succ;
    engine::Log::info("IAPSDK Buy isSucc: " + Util::BoolText(isSucc));
    co_return isSucc;
}

// Reports through buyStatus, not through a return value. A purchase that cannot start sets Failed
// at once; one that starts leaves NotFinish for ProcessPurchase, OnPurchaseFailed or OnDeferred to
// replace.
void IAPSDK::BuyProductId(const std::string& productId) {
    if (!IsInitialized()) {
        engine::Log::error("IAPSDK BuyProductID FAIL. Not initialized.");
        buyStatus = Status::Failed;
        return;
    }
    const sdk::Product* product = mStoreController->withID(productId);
    // An unknown id gives null, so the pointer is tested before the availability flag.
    if (!product || !product->availableToPurchase) {
        engine::Log::error(
            "IAPSDK BuyProductID: FAIL. Not purchasing product, either is not found or is not available for "
            "purchase");
        buyStatus = Status::Failed;
        return;
    }
    engine::Log::info("IAPSDK Purchasing product begin asychronously: '" + product->definition.id + "'");
    mStoreController->InitiatePurchase(product->definition.id);
}

engine::Task<bool> IAPSDK::Restore() {
    engine::Log::info("IAPSDK Restore ...");
    if (!IsInitialized()) {
        engine::Log::error("IAPSDK Restore FAIL. Not initialized.");
        co_return false;
    }
    // Only the Apple provider has a restore step here. Elsewhere true means that nothing failed,
    // not that a purchase came back.
    if (Util::GetIapProvider() != Vastrel::IapProvider::Apple) co_return true;
    // Reset before the call, so that an answer arriving during AppleRestore is not overwritten.
    appleRestoreStatus = Status::NotFinish;
    AppleRestore();
    auto finished = Vastrel::AsyncHelp::WaitUntil([this] { return appleRestoreStatus != Status::NotFinish; });
    co_await finished;
    // True tells that the store finished the request, possibly with nothing to restore.
    co_return appleRestoreStatus == Status::Succ;
}

void IAPSDK::AppleRestore() {
    engine::Log::info("IAPSDK AppleRestore started ...");
    m_AppleExtensions->RestoreTransactions([this](bool result) {
        engine::Log::info("IAPSDK Restore continuing: " + Util::BoolText(result) +
                          ". If no further messages, no purchases available to restore.");
        appleRestoreStatus = result ? Status::Succ : Status::Failed;
    });
}

// An empty text stands for a store that is not ready, an unknown name or a product without a price
// text; GameLogic then falls back to the row's own shown price.
std::string IAPSDK::GetLocalPrice(const std::string& name) const {
    if (!IsInitialized()) return "";
    for (const sdk::Product& p : mStoreController->all())
        if (p.definition.id == name) return p.localizedPriceString;
    return "";
}

// Checks that a receipt holds the fields needed for subscription details. A Google Play receipt is
// JSON text nested in JSON text: the receipt's Payload holds a "json" text, which holds a
// "developerPayload" text, which must hold the two trial keys. Each layer is parsed and tested
// before the next is opened.
bool IAPSDK::checkIfProductIsAvailableForSubscriptionManager(const std::string& receipt) {
    const json receiptObject = parseObject(receipt);
    if (!receiptObject.is_object() || !receiptObject.contains("Store") ||
        !receiptObject.contains("Payload")) {
        engine::Log::info("The product receipt does not contain enough information");
        return false;
    }
    // Reading a missing key from a const JSON object is undefined, so the contains tests above
    // have to stay ahead of these two lines.
    const json& store = receiptObject["Store"];
    const json& payload = receiptObject["Payload"];
    if (!store.is_string() || !payload.is_string()) return false;
    const std::string storeName = store.get<std::string>();
    if (storeName == sdk::StoreName::GooglePlay) {
        const json payloadObject = parseObject(payload.get<std::string>());
        if (!payloadObject.is_object() || !payloadObject.contains("json")) {
            engine::Log::info(
                "The product receipt does not contain enough information, the 'json' field is missing");
            return false;
        }
        // If "json" is present but is not text, this is null and the next test rejects the
        // receipt.
        const json original = nestedObject(payloadObject, "json");
        if (!original.is_object() || !original.contains("developerPayload")) {
            engine::Log::info(
                "The product receipt does not contain enough information, the 'developerPayload' field is "
                "missing");
            return false;
        }
        // Only the presence of both keys counts: a payload with is_free_trial set to false passes
        // as well.
        const json developer = nestedObject(original, "developerPayload");
        if (!developer.is_object() || !developer.contains("is_free_trial") ||
            !developer.contains("has_introductory_price_trial")) {
            engine::Log::info(
                "The product receipt does not contain enough information, the product is not purchased using "
                "1.19 or "
                "later");
            return false;
        }
        return true;
    }
    // The other known stores are accepted by name alone, and an unknown store name gives false.
    return storeName == sdk::StoreName::AppleAppStore || storeName == sdk::StoreName::AmazonApps ||
           storeName == sdk::StoreName::MacAppStore;
}

// Expects a product whose receipt has passed the check above; both callers test that first.
std::optional<sdk::SubscriptionInfo> IAPSDK::subscriptionInfoOf(const sdk::Product& product) const {
    std::optional<std::string> introJson;
    if (m_AppleExtensions) {
        const auto dictionary = m_AppleExtensions->GetIntroductoryPriceDictionary();
        if (dictionary) {
            // The dictionary is searched by the store's own product id, not by the shop row's
            // name. Without an entry introJson stays unset.
            const auto it = dictionary->find(product.definition.storeSpecificId);
            if (it != dictionary->end()) introJson = it->second;
        }
    }
    return sdk::SubscriptionManager(product, introJson).getSubscriptionInfo();
}

// Gives a result only for an available subscription with a usable receipt. Callers must handle the
// empty case; IAPLogic then reports the full price.
std::optional<sdk::SubscriptionInfo> IAPSDK::GetSubscriptionInfo(const std::string& productId) const {
    if (!IsInitialized()) return std::nullopt;
    const sdk::Product* product = mStoreController->withID(productId);
    if (!product || !product->availableToPurchase ||
        product->definition.type != sdk::ProductType::Subscription || !product->hasReceipt())
        return std::nullopt;
    if (!checkIfProductIsAvailableForSubscriptionManager(product->receipt)) return std::nullopt;
    return subscriptionInfoOf(*product);
}

void IAPSDK::PrintSubscriptionInfo(const std::optional<sdk::SubscriptionInfo>& info) {
    if (!info) return;
    const std::string prefix = "IAPSDK PrintSubscriptionInfos ";
    const auto line = [&](const std::string& text) { engine::Log::info(prefix + text); };
    line("product id is: " + info->productId);
    line("purchase date is: " + dateText(info->purchaseDate));
    line("subscription next billing date is: " + dateText(info->nextBillingDate));
    line(std::string("is subscribed? ") + sdk::resultName(info->subscribed));
    line(std::string("is expired? ") + sdk::resultName(info->expired));
    line(std::string("is cancelled? ") + sdk::resultName(info->cancelled));
    line(std::string("product is in free trial peroid? ") + sdk::resultName(info->freeTrial));
    line(std::string("product is auto renewing? ") + sdk::resultName(info->autoRenewing));
    line("subscription remaining valid time until next billing date is: " +
         std::to_string(info->remainingSeconds) + " s");
    line(std::string("is this product in introductory price period? ") +
         sdk::resultName(info->introductoryPricePeriod));
    line("the product introductory localized price is: " + info->introductoryPrice);
    line("the product introductory price period is: " + std::to_string(info->introductoryPricePeriodSeconds) +
         " s");
    line("the number of product introductory price period cycles is: " +
         std::to_string(info->introductoryPricePeriodCycles));
}

void IAPSDK::PrintSubscriptionInfos() const {
    // Only the controller is needed to list the products, so this tests less than IsInitialized
    // does.
    if (!mStoreController) return;
    for (const sdk::Product& p : mStoreController->all()) {
        if (!p.availableToPurchase) continue;
        const std::string id = p.definition.id;
        // The receipt test comes first, so a coin pack that was never bought gets this message and
        // not the one about not being a subscription.
        if (!p.hasReceipt()) {
            engine::Log::info("IAPSDK PrintSubscriptionInfos the product(" + id +
                              ") should have a valid receipt");
        } else if (p.definition.type != sdk::ProductType::Subscription) {
            engine::Log::info("IAPSDK PrintSubscriptionInfos the product(" + id +
                              ") is not a subscription product");
        } else if (checkIfProductIsAvailableForSubscriptionManager(p.receipt)) {
            PrintSubscriptionInfo(subscriptionInfoOf(p));
        } else {
            engine::Log::info(
                "IAPSDK PrintSubscriptionInfos This product(" + id +
                ") is not available for SubscriptionManager class, only products that are purchase by "
                "1.19+ SDK can use this class.");
        }
    }
}

// Returns -1 when the store is not ready and also when no product has a price text. The length is
// in bytes, not characters: in UTF-8 "€4.99" counts as 7, since the euro sign takes three bytes.
int IAPSDK::CalcMaxLocalPriceLength() const {
    if (!IsInitialized()) return -1;
    int longest = -1;
    for (const sdk::Product& p : mStoreController->all())
        if (!p.localizedPriceString.empty())
            longest = std::max(longest, static_cast<int>(p.localizedPriceString.size()));
    return longest;
}

void IAPSDK::OnDeferred(const sdk::Product& product) {
    engine::Log::info("IAPSDK Purchase deferred: " + product.definition.id);
    // The store decides later, perhaps days later: a purchase waiting for it would hold the
    // waiting overlay for good, so it ends as not bought and the approval is granted on arrival.
    if (!buyingProductId.empty() && product.definition.id == buyingProductId) buyStatus = Status::Failed;
}

// Drops the handlers too. An IAPLogic that has already attached keeps isAddOnBuySucc true and will
// not attach again until that flag is cleared.
void IAPSDK::ResetForTest() {
    OnBuySucc.removeAll();
    mStoreController = nullptr;
    mStoreExtensionProvider = nullptr;
    m_AppleExtensions = nullptr;
    buyStatus = Status::NotFinish;
    appleRestoreStatus = Status::NotFinish;
    buyingProductId.clear();
}

}  // namespace Quorrel
