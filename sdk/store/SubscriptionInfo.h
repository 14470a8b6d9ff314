#pragma once

#include <cstdint>
#include <string>

namespace sdk {

/// The store's three-valued answer to a yes-or-no question about a subscription.
enum class Result { True = 0, False = 1, Unsupported = 2 };

const char* resultName(Result result);

/// What the subscription reader tells of one owned subscription. Dates are UTC milliseconds
/// since 1970 (0 when the receipt does not say); periods are seconds.
class SubscriptionInfo {
  public:
    std::string productId;
    int64_t purchaseDate = 0;
    int64_t nextBillingDate = 0;
    Result subscribed = Result::Unsupported;
    Result expired = Result::Unsupported;
    Result cancelled = Result::Unsupported;
    Result freeTrial = Result::Unsupported;
    Result autoRenewing = Result::Unsupported;
    int64_t remainingSeconds = 0;
    Result introductoryPricePeriod = Result::Unsupported;
    std::string introductoryPrice;
    int64_t introductoryPricePeriodSeconds = 0;
    int64_t introductoryPricePeriodCycles = 0;

    Result isFreeTrial() const { return freeTrial; }
    Result isIntroductoryPricePeriod() const { return introductoryPricePeriod; }
};

}  // namespace sdk
