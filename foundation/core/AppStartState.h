#pragma once

namespace Vastrel {

/// Whether the start sequence has finished, where the layers below the shell can read it; the
/// shell's start sets it and a restart never clears it.
class AppStartState {
  public:
    static inline bool IsStarted = false;
};

}  // namespace Vastrel
