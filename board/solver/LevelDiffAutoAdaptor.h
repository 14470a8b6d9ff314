#pragma once

namespace Vastrel::Track {
class TrackEvent;
}

namespace Quorrel {

class LevelElement;

/// Adapts the stack difficulty to the player: counts failures and tool use in LevelDiffData
/// and, at each regular level start, turns them and the level's row into the difficulty the
/// stack rule plays at.
class LevelDiffAutoAdaptor {
  public:
    /// Listens, with Low priority, to the level ends and the paid help.
    void Init();
    /// At every regular level start (not while levels are generated): the record brought up
    /// to the player's level, a window closed every five levels past 101, and the difficulty
    /// stored in AIConfig and returned.
    float AdjustRegular();
    /// LevelDiffRule's difficulty for the player's level row and the saved record.
    float CalcRegularDownTileDifficulty();

    void OnRecordFail(Vastrel::Track::TrackEvent& e);
    void OnCostCashInLevel(Vastrel::Track::TrackEvent& e);

  private:
    /// The window's verdict on RegularDiff from the row's "a-b" failure range.
    void closeWindow(const LevelElement* row, int level);
};

}  // namespace Quorrel
