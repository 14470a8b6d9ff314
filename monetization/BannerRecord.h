#pragma once

#include <string>

namespace Vastrel::Ad {

/// One banner impression handed to analytics: the unit shown and its place in the waterfall.
struct BannerRecord {
    std::string AdUnitId;
    /// "level_" followed by the unit's 1-based priority.
    std::string LevelName;
    bool operator==(const BannerRecord&) const = default;
};

}  // namespace Vastrel::Ad
