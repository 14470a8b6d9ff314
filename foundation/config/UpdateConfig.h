#pragma once

namespace Vastrel {

/// The texts of the store-update reward dialog, which shows the two joined.
class UpdateConfig {
  public:
    static constexpr const char* InfoPrefix = "Thank you for your update!\n \n";
    static constexpr const char* Info = "Added more levels.\nOptimized the gaming experience.\n";
};

}  // namespace Vastrel
