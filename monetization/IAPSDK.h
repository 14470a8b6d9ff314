#pragma once

#include <map>
#include <optional>
#include <string>

#include "monetization/SubscriptionInfo.h"

namespace Quorrel {

/// The adapter to the store's purchasing service. For now only the subscription details,
/// which the desktop store never has.
class IAPSDK {
  public:
    static IAPSDK& Instance();

    /// The store's details of an owned subscription product, or none.
    std::optional<SubscriptionInfo> GetSubscriptionInfo(const std::string& name) const;

    /// Details the store reports for a product (tests).
    void SetSubscriptionInfoForTest(const std::string& name, SubscriptionInfo info) { owned[name] = info; }
    void ResetForTest() { owned.clear(); }

  private:
    std::map<std::string, SubscriptionInfo> owned;
};

}  // namespace Quorrel
