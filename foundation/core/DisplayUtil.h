#pragma once

#include <string>

namespace Vastrel {

/// Texts for countdowns shown on screens.
class DisplayUtil {
  public:
    /// "1d 1h" from a day up, else "01:02:05" or "02:05"; a negative count reads "00:00".
    static std::string GetSecondsToSting(int seconds);
};

}  // namespace Vastrel
