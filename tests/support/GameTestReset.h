#pragma once

namespace Quorrel {

/// Puts every process-wide singleton of the game back to the state of a fresh process, with
/// every scripted control and outside service at its default. Test programs only.
class GameTestReset {
  public:
    static void ResetAll();
};

}  // namespace Quorrel
