#pragma once

#include <map>
#include <string>

#include "foundation/data/Storage.h"
#include "monetization/ProductStorage.h"

namespace Quorrel {

/// The purchase subsystem's saved state, read by the trackers with subscription purchases.
/// Nothing in the game writes `Unverified`; a file's entries there are loaded and kept.
class IAPData : public Vastrel::Data::StorageOf<IAPData> {
  public:
    int Version = 1;
    std::map<std::string, ProductStorage> Unverified;
    int SubscriptionNum = -1;
    std::string OriginalTransactionId;

    std::string GetName() const override { return "IAPData"; }

    template <class V>
    void jsonFields(V& v) {
        v.field("Version", Version);
        v.field("Unverified", Unverified);
        v.field("SubscriptionNum", SubscriptionNum);
        v.field("OriginalTransactionId", OriginalTransactionId);
    }
};

}  // namespace Quorrel
