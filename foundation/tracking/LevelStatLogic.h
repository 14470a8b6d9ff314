#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/analytics/LevelStatInfo.h"

namespace Vastrel::Track {
class TrackEvent;
}

namespace Quorrel {

/// Builds the record of the running level attempt from the analytics bus and keeps one record
/// per level in LevelStatData. Its listeners are High, so the trackers of the same event read
/// the updated record.
class LevelStatLogic {
  public:
    /// The value of `curLevel` while no level runs.
    static constexpr int InvalidLevel = -1000000;

    void Init() { RegisterEvents(); }
    /// Registers the High listeners; before the player statistics register theirs.
    void RegisterEvents();

    /// The running attempt's record; null until the first level start. After a level end it
    /// keeps the finished attempt until the next start.
    const LevelStatInfo* GetCurLevelStatInfo() const {
        return curLevelStatInfo ? &*curLevelStatInfo : nullptr;
    }
    /// Daily levels always; a regular level only until its first win (not a replay).
    bool IsNeedRecord() const;

    int curLevel = InvalidLevel;
    std::optional<LevelStatInfo> curLevelStatInfo;
    /// UTC milliseconds at the attempt's start.
    int64_t beginTime = 0;

  private:
    void OnLevelStart(Vastrel::Track::TrackEvent& e);
    void OnLevelStep(Vastrel::Track::TrackEvent& e);
    void OnShuffle(Vastrel::Track::TrackEvent& e);
    void OnHint(Vastrel::Track::TrackEvent& e);
    void OnGrid(Vastrel::Track::TrackEvent& e);
    void OnOutOfCellContinue(Vastrel::Track::TrackEvent& e);
    void OnTimeoutContinue(Vastrel::Track::TrackEvent& e);
    void OnLevelFinish(Vastrel::Track::TrackEvent& e);
    void OnLevelQuit(Vastrel::Track::TrackEvent& e);
    void OnLevelFailTimeout(Vastrel::Track::TrackEvent& e);
    void OnLevelFailOutOfCell(Vastrel::Track::TrackEvent& e);

    /// Duration from the start to now; stored and saved when the attempt is recorded.
    void UpdateAndSave();
    void LevelEnd(std::string_view label);
    void Trace(std::string_view label) const;
};

}  // namespace Quorrel
