#pragma once

#include <string>

#include "foundation/data/JsonMapper.h"
#include "foundation/data/Storage.h"

namespace Quorrel {

/// The country code of the player's network address, kept between runs so that a known code is
/// not asked for again. Not part of the cloud copy.
class TAData : public Vastrel::Data::StorageOf<TAData> {
  public:
    /// Null or empty until a lookup has answered with a code.
    Vastrel::Data::NullableString CountryCode;

    std::string GetName() const override { return "TAData"; }
    template <class V>
    void jsonFields(V& v) {
        v.field("CountryCode", CountryCode);
    }
};

}  // namespace Quorrel
