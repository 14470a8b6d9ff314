#pragma once

namespace Vastrel::Track {
class TrackEvent;
}

namespace Quorrel {

class LevelElement;
class LevelDiffData;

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
    /// The row's DownTileDiff plus 0.1 per adjustment step, in single precision.
    float CalcRegularDownTileDifficulty();
    static int ChangeDiff(int diff, int change);
    /// The difficulty `data` gives a level whose row's DownTileDiff is `downTileDiff`; a new
    /// player's record gives the top of the range.
    static float DownTileDifficulty(float downTileDiff, const LevelDiffData& data);

    void OnRecordFail(Vastrel::Track::TrackEvent& e);
    void OnCostCashInLevel(Vastrel::Track::TrackEvent& e);

  private:
    /// The window's verdict on RegularDiff from the row's "a-b" failure range.
    void closeWindow(const LevelElement* row, int level);
};

}  // namespace Quorrel
