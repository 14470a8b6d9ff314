#pragma once

namespace Vastrel {

/// Build-wide switches fixed in code. `debugMode` turns on logging, the debug overlay and the
/// plain device clock; it is on in Debug builds and off in Release builds, and tests may set it.
class AppConfig {
  public:
#ifdef NDEBUG
    static inline bool debugMode = false;
#else
    static inline bool debugMode = true;
#endif
};

}  // namespace Vastrel
