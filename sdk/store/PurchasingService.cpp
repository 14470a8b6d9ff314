/*
 * Keeps the process-wide purchasing service and the small shared parts around it: names for
 * failure reasons, the catalogue builder and the lookup by generic id. The service is a local
 * simulation built on first use until a caller replaces it. Replacing it drops the slot's
 * ownership of the old one, so a reference from `current` must not be kept across that.
 */
#include "sdk/store/PurchasingService.h"

#include "sdk/store/StoreSimulation.h"

namespace sdk {
namespace {

std::shared_ptr<PurchasingService>& slot() {
    static std::shared_ptr<PurchasingService> service = std::make_shared<StoreSimulation>();
    return service;
}

}  // namespace

// There is no default case, so a compiler can warn about an unhandled enumerator; a value outside
// the enum gets the last name.
const char* reasonName(InitializationFailureReason reason) {
    switch (reason) {
        case InitializationFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case InitializationFailureReason::NoProductsAvailable:
            return "NoProductsAvailable";
        case InitializationFailureReason::AppNotKnown:
            break;
    }
    return "AppNotKnown";
}

const char* reasonName(PurchaseFailureReason reason) {
    switch (reason) {
        case PurchaseFailureReason::PurchasingUnavailable:
            return "PurchasingUnavailable";
        case PurchaseFailureReason::ExistingPurchasePending:
            return "ExistingPurchasePending";
        case PurchaseFailureReason::ProductUnavailable:
            return "ProductUnavailable";
        case PurchaseFailureReason::SignatureInvalid:
            return "SignatureInvalid";
        case PurchaseFailureReason::UserCancelled:
            return "UserCancelled";
        case PurchaseFailureReason::PaymentDeclined:
            return "PaymentDeclined";
        case PurchaseFailureReason::DuplicateTransaction:
            return "DuplicateTransaction";
        case PurchaseFailureReason::Unknown:
            break;
    }
    return "Unknown";
}

// Returns the builder for chaining. Entries keep their order, and a repeated id is added as a
// second entry.
ConfigurationBuilder& ConfigurationBuilder::AddProduct(std::string id, ProductType type,
                                                       std::map<std::string, std::string> storeIds) {
    entries.push_back({std::move(id), type, std::move(storeIds)});
    return *this;
}

// The first match wins. The pointer refers into the vector behind `all`, so it lasts only until
// that vector is rebuilt.
Product* StoreController::withID(const std::string& id) {
    for (Product& p : all())
        if (p.definition.id == id) return &p;
    return nullptr;
}

PurchasingService& PurchasingService::current() {
    return *slot();
}

// Null builds a new simulation, which shares no state with the one before it.
void PurchasingService::setCurrent(std::shared_ptr<PurchasingService> service) {
    slot() = service ? std::move(service) : std::make_shared<StoreSimulation>();
}

}  // namespace sdk
