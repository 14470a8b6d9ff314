#include "monetization/IAPSDK.h"

#include "sdk/store/Store.h"

namespace Quorrel {

IAPSDK& IAPSDK::Instance() {
    static IAPSDK instance;
    return instance;
}

std::optional<SubscriptionInfo> IAPSDK::GetSubscriptionInfo(const std::string& name) const {
    const auto it = owned.find(name);
    if (it == owned.end()) return std::nullopt;
    return it->second;
}

void IAPSDK::InitProducts(std::vector<std::string> productIds) {
    products = productIds;
    sdk::Store::current().initProducts(std::move(productIds));
}

void IAPSDK::SubscribePurchaseSucc(std::function<void(const std::string&)> handler) {
    purchaseSuccHandlers.push_back(std::move(handler));
}

engine::Task<bool> IAPSDK::Restore() {
    auto restore = sdk::Store::current().restore();
    co_return co_await restore;
}

}  // namespace Quorrel
