#pragma once

namespace Quorrel {

/// Tap statistics of the running level. A shell for now: the board calls RecordStep at every
/// tile a tap or the hint puts into the tray; the counts and rates come with the board analysis.
class LevelStat {
  public:
    /// At level start, after the board has been built.
    void Begin() {}
    void RecordStep() {}
};

}  // namespace Quorrel
