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
    /// The application version: "ClientVersion" of cloud copies and the update reward's version.
    static constexpr int Version = 9;
};

}  // namespace Vastrel
