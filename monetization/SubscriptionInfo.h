#pragma once

namespace Quorrel {

/// The store's three-valued answer to a yes-or-no question about a product.
enum class StoreAnswer { True = 0, False = 1, Unsupported = 2 };

/// The store's details of an owned subscription.
class SubscriptionInfo {
  public:
    StoreAnswer freeTrial = StoreAnswer::Unsupported;

    /// Whether the subscription runs in its free trial.
    StoreAnswer isFreeTrial() const { return freeTrial; }
};

}  // namespace Quorrel
