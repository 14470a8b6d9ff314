// Store receipts come from outside the game: the sufficiency test and the subscription reader
// must take any text without failing.
#include <cstddef>
#include <cstdint>
#include <string>

#include "monetization/IAPSDK.h"
#include "sdk/store/SubscriptionManager.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string receipt(reinterpret_cast<const char*>(data), size);
    Quorrel::IAPSDK::checkIfProductIsAvailableForSubscriptionManager(receipt);
    sdk::Product product;
    product.definition.type = sdk::ProductType::Subscription;
    product.receipt = receipt;
    // No period in the facts keeps the reader off the device clock, which needs an engine.
    sdk::SubscriptionManager(product, receipt).getSubscriptionInfo();
    return 0;
}
