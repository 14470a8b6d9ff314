#pragma once

#include <optional>
#include <string>

#include "sdk/store/PurchasingService.h"
#include "sdk/store/SubscriptionInfo.h"

namespace sdk {

/// The store's subscription reader: the facts of a subscription from its receipt, with the
/// introductory-price JSON the Apple store keeps apart. A receipt it cannot read gives
/// unsupported answers, never an error.
class SubscriptionManager {
  public:
    SubscriptionManager(const Product& product, std::optional<std::string> introJson);
    SubscriptionInfo getSubscriptionInfo() const;

    /// The facts as a receipt's payload carries them (the simulation writes its receipts so);
    /// an unsupported flag is left out of the receipt.
    struct Facts {
        Result freeTrial = Result::False;
        Result introductory = Result::False;
        bool cancelled = false;
        bool autoRenewing = true;
        int64_t purchaseDate = 0;
        int64_t periodSeconds = 30 * 24 * 3600;
    };

  private:
    Product product;
    std::optional<std::string> introJson;
};

}  // namespace sdk
