#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "board/content/MatchLevelData.h"
#include "board/model/BoardModel.h"
#include "board/model/BoardTile.h"
#include "board/model/LevelStat.h"
#include "board/model/TrayModel.h"

namespace Quorrel {

class BoardHost;
class BoardView;

/// One running level as plain objects: the board, the tray, the tiles they share, and the
/// pick that moves a tile from one to the other. No screen and no singleton, so tools run
/// many at once on several threads; the scene attaches a view that animates what it decides
/// and reports back when each animation ends.
class LevelBoard {
  public:
    /// `host` and `view` (null for a tool run) must outlive the board.
    explicit LevelBoard(BoardHost& host, BoardView* view = nullptr);
    ~LevelBoard();
    LevelBoard(const LevelBoard&) = delete;
    LevelBoard& operator=(const LevelBoard&) = delete;

    BoardHost& host;
    BoardView* view;
    BoardModel board{*this};
    TrayModel tray{*this};
    /// The running level; empty before Begin and after Clear.
    std::optional<MatchLevelData> matchLevelData;
    /// The difficulty switches this level plays with: the scene's level copies them from
    /// AIConfig at its start, a tool run sets its own, so boards share nothing.
    bool IsAdjust = false;
    float Difficulty = 0.6f;
    bool IsAdjustHalf = false;
    /// The difficulty rules run on the level's picks (they log every pick): as the host says,
    /// unless a tool run sets it itself.
    bool RunTileRules;
    /// This level's taps, begun with the level; the stack rule reads its progress.
    LevelStat levelStat;

    /// Builds the level on the board, readies the tray and starts the statistics.
    void Begin(MatchLevelData data);
    /// Forgets the level and destroys every tile, ending running vanishes without endings.
    void Clear();
    /// A level is set and the host plays it.
    bool IsRunning() const;

    /// A pick by tap: the tray takes the tile or refuses (false, nothing else happens).
    bool OnSelectCard(BoardTile& tile);
    /// What a pick does to the board once the tray has the tile; `goldenFlowAway` for taps.
    /// The difficulty rules run here, with the tile still on the board.
    void onSelectTile(BoardTile& tile, bool goldenFlowAway);
    /// The auto-player's pick: the same tray, then everything settled at once.
    bool AI_OnSelectCard(BoardTile& tile);
    void AI_onSelectTile(BoardTile& tile);

    // The steps the view calls when its animations end; each ignores a tile no longer in play.
    void Landed(int tileId, bool isHint);
    void Vanished(int tileId);
    void StageSlid();
    void AfterShuffle();

    void SetCardShow(BoardTile& tile, bool bShow, bool playanim);
    /// Unlinks a leaving tile and re-shows the tiles it lay on; its own lists stay.
    void RemoveSelf(BoardTile& tile, bool playAnim);
    /// One tile flown in by the hint tool, covered or not: into the tray, off the board or its
    /// column, scored, with no difficulty rule and no golden countdown.
    void Hint(BoardTile& tile);
    /// A tile went into the tray by a tap, a take-out re-pick or the hint: the statistics, then
    /// the host.
    void RecordStep();
    /// A hinted stack tile leaves a gap: the tiles above it step back toward the stack's base.
    void hintRefreshDirectionPos(BoardTile& tile);
    /// A take-out flight the view started has ended.
    void MagnetLanded(int tileId);
    void flyGoldenTile(BoardTile& tile);
    void AI_flyGoldenTile(BoardTile& tile);
    void flyCollectTile(BoardTile& tile);
    /// Badge steps, for type 256 only.
    void goldenFlagFlowAway(BoardTile& tile);
    void clearGolden(BoardTile& tile);

    BoardTile& CreateTile();
    void DestroyTile(BoardTile& tile);
    /// A live tile by id, or null.
    BoardTile* Find(int tileId) const;
    const std::vector<std::unique_ptr<BoardTile>>& tiles() const { return store; }

  private:
    std::vector<std::unique_ptr<BoardTile>> store;
    int nextId = 1;
};

}  // namespace Quorrel
