#pragma once

#include <string>

namespace Quorrel {

/// A product's definition as `IAPData` keeps it: generic id, store id and the store's kind number.
class ProductDefinitionStorage {
  public:
    std::string id;
    std::string storeSpecificId;
    int type = 0;

    template <class V>
    void jsonFields(V& v) {
        v.field("id", id);
        v.field("storeSpecificId", storeSpecificId);
        v.field("type", type);
    }
};

/// A purchase as `IAPData` keeps it, under the record's `Unverified` member.
class ProductStorage {
  public:
    ProductDefinitionStorage definition;
    std::string transactionID;
    std::string receipt;

    template <class V>
    void jsonFields(V& v) {
        v.field("definition", definition);
        v.field("transactionID", transactionID);
        v.field("receipt", receipt);
    }
};

}  // namespace Quorrel
