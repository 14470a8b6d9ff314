#include "monetization/IAPSDK.h"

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

}  // namespace Quorrel
