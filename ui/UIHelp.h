#pragma once

namespace Quorrel {

/// The static entry points through which every subsystem reaches the screens.
class UIHelp {
  public:
    /// The shown coin count takes the wallet's, and every coin bar is told to redraw.
    static void UpdateLogicCashToDisplay();
};

}  // namespace Quorrel
