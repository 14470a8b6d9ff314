#pragma once

namespace Vastrel {

/// The device's time since boot, which the user cannot change: the trusted clock carries its
/// offset across pauses and restarts with it.
class SystemUptime {
  public:
    /// Whole seconds since the device booted, unaffected by changes of the device clock;
    /// -1 when the platform cannot tell.
    static long long GetSysUptime();
};

}  // namespace Vastrel
