#pragma once

namespace Quorrel {

/// The coin-fly overlay; for now only the coin count that every coin bar shows.
class FlyCashUI {
  public:
    /// May lag behind the wallet while a coin fly is pending; not saved.
    static inline int CurDisplayCash = 0;
};

}  // namespace Quorrel
