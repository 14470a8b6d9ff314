#pragma once

#include <string>

namespace engine::testing {

/// An X display for window tests: the one named by DISPLAY when it answers, else an Xvfb
/// server this process starts on a free display number and stops when it exits.
class VirtualDisplay {
  public:
    /// True when windows can be opened; otherwise `why` says what is missing (for GTEST_SKIP).
    static bool ensure(std::string& why);
};

}  // namespace engine::testing
