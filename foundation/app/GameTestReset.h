#pragma once

namespace Quorrel {

/// Puts every process-wide singleton of the game back to the state of a fresh process, with
/// every stand-in's control at its default. For the test harness only: the game never calls it.
class GameTestReset {
  public:
    static void ResetAll();
};

}  // namespace Quorrel
