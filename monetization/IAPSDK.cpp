#include "monetization/IAPSDK.h"

#include "foundation/core/CallSpy.h"
#include "foundation/core/StandInAnswer.h"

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
    Vastrel::CallSpy::Record("IAPSDK::InitProducts");
    products = std::move(productIds);
}

void IAPSDK::SubscribePurchaseSucc(std::function<void(const std::string&)> handler) {
    purchaseSuccHandlers.push_back(std::move(handler));
}

engine::Task<bool> IAPSDK::Restore() {
    Vastrel::CallSpy::Record("IAPSDK::Restore");
    auto answer = Vastrel::AnswerNextFrame(Control.restoreSucceeds);
    co_return co_await answer;
}

}  // namespace Quorrel
