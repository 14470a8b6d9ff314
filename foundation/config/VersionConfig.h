#pragma once

namespace Vastrel {

/// The lowest application versions each store build should (suggest) or must (force) run; the
/// update prompt compares the running version with them. All 0: it never asks.
class VersionConfig {
  public:
    int AppleSuggestVersion = 0;
    int AppleForceVersion = 0;
    int GPSuggestVersion = 0;
    int GPForceVersion = 0;
    int AmazonSuggestVersion = 0;
    int AmazonForceVersion = 0;

    /// The build setting "versions", one member per field; a missing member reads as 0.
    static VersionConfig FromSettings();
};

}  // namespace Vastrel
