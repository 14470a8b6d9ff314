#pragma once

#include <string>

#include "foundation/data/Storage.h"

namespace Quorrel {

/// The purchase subsystem's saved state, read by the trackers with subscription purchases.
class IAPData : public Vastrel::Data::StorageOf<IAPData> {
  public:
    int Version = 1;
    int SubscriptionNum = -1;
    std::string OriginalTransactionId;

    std::string GetName() const override { return "IAPData"; }

    template <class V>
    void jsonFields(V& v) {
        v.field("Version", Version);
        v.field("SubscriptionNum", SubscriptionNum);
        v.field("OriginalTransactionId", OriginalTransactionId);
    }
};

}  // namespace Quorrel
