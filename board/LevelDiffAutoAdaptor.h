#pragma once

namespace Vastrel::Track {
class TrackEvent;
}

namespace Quorrel {

/// The per-player difficulty adaptation of regular and daily levels. Its rule comes with the
/// board; what it hears of the levels is wired here.
class LevelDiffAutoAdaptor {
  public:
    /// Listens, with Low priority, to the level ends and the tool uses.
    void Init();
    void OnLevelEnd(Vastrel::Track::TrackEvent& e);
    void OnToolUse(Vastrel::Track::TrackEvent& e);
    void OnOutOfCellContinue(Vastrel::Track::TrackEvent& e);
};

}  // namespace Quorrel
