#pragma once

#include <string>
#include <vector>

#include "foundation/data/JsonMapper.h"

namespace Quorrel {

/// The properties merged into every product-analytics event: a snapshot taken when it was filled.
class DynamicSuperProp {
  public:
    int Version = 0;
    std::vector<std::string> ABTests;
    int LevelId = 0;

    /// "version", "abtests" and "level_id", each left out while 0 or empty.
    Vastrel::Data::Json GetDynamicSuperProperties() const {
        Vastrel::Data::Json props = Vastrel::Data::Json::object();
        if (Version != 0) props["version"] = Version;
        if (!ABTests.empty()) props["abtests"] = ABTests;
        if (LevelId != 0) props["level_id"] = LevelId;
        return props;
    }
};

}  // namespace Quorrel
