#pragma once

namespace Quorrel {

/// The auto-player of the development tools: plays levels unattended with the solver. Its
/// playing comes with the tools; the difficulty settings hold one.
class AIAutoPlayer {
  public:
    bool isPlaying = false;
};

}  // namespace Quorrel
