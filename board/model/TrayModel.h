#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "board/model/BoardTile.h"

namespace Quorrel {

class LevelBoard;

/// The tray of the running level without its screen: seven slots filled by type groups,
/// triples marked at their third insertion and vanishing once all three have landed, the
/// combo sounds, the full-tray ending and the stage-end check, plus the take-out columns.
/// Part of a LevelBoard, which owns the tiles.
class TrayModel {
  public:
    explicit TrayModel(LevelBoard& level) : level(level) {}

    /// The tray in slot order, tiles of complete triples included until they start to vanish.
    std::vector<BoardTile*> MatchTileList;
    /// One list per take-out column anchor, bottom first.
    std::vector<std::vector<BoardTile*>> MagnetTileList;
    std::vector<BoardTile*> HintPool;
    std::vector<BoardTile*> HintMagnetTile;
    /// Complete triples still in the tray, three consecutive entries each.
    std::vector<BoardTile*> matchedTileList;
    /// Tiles playing their vanish animation.
    std::vector<BoardTile*> matchingTileList;
    /// Take-out column anchors the scene has (at least three).
    int magnetAnchors = 3;
    /// How many ordinary types have pictures (MonoUtils.CardTypes); -1 in a tool run, where
    /// every type counts for the hint's choice.
    int cardTypeCount = -1;
    int maxSlot = 7;
    float speedK = 1500;
    /// When the last triple vanished, trusted-clock milliseconds (0: the earliest date).
    int64_t comboTime = 0;
    int comboIndex = 0;
    /// The combo window.
    static constexpr int64_t ComboSoundInterval = 4000;

    /// At level start, after the board's.
    void Begin();
    /// Destroys every tray, take-out and vanishing tile; a vanish ended so has no ending.
    void Clear();
    /// One empty list per anchor; the view shows anchors 0 to 2.
    void InitMagnetArea();

    /// Takes a picked tile into the tray and starts its flight; false, changing nothing, for
    /// a tile already there or vanishing, or with seven tiles outside complete triples.
    bool AddTileToContainer(BoardTile& tile);
    void CheckMatchTile(BoardTile& tile);
    void MoveToBottom(BoardTile& tile, bool isHint);
    void UpdateMoveCards(BoardTile* except, bool isHint);
    /// A tray tile landed.
    void DoMatchTile(BoardTile& tile, bool isHint);
    /// A vanished tile has gone.
    void DoAfterMatched(BoardTile& item);
    bool CheckMatchTileListMoving() const;
    /// Every take-out column is empty; the tray itself is not looked at.
    bool IsClearAllTiles() const;
    /// The board and the take-out columns are empty.
    bool checkTileClear() const;
    void CheckStepFinish();
    void FailOutOfSpace();
    /// Takes a re-picked tile out of its take-out column, uncovering the one below.
    void RemoveCard(BoardTile& target, bool playAnim);

    void AI_MoveCards();
    void AI_DoMatchTile(BoardTile& tile);

    // The take-out tool.
    /// The take-out tool can act: a tray tile outside complete triples and a column for it.
    /// Whoever reacts to a press before the tool acts asks this, so a press that cannot act
    /// leads nowhere.
    bool CanMagnet() const;
    /// Moves up to three tray tiles outside complete triples to the take-out columns; false,
    /// changing nothing, when CanMagnet is false.
    bool Magnet();
    /// Puts one tile on top of the leftmost of the lowest columns, linked within it only.
    void MoveToMagnetArea(BoardTile& tile);
    /// A take-out flight ended: the tiles under the new top become covered.
    void MagnetLanded(BoardTile& tile);

    // The hint tool and its look-ahead, which works on copies of the cover lists.
    /// Completes a triple: the tray's largest group, else the type most common among what can be
    /// reached. False, changing nothing, when no tile of the chosen type is found.
    bool Hint();
    /// Flies the 3 - nTiles missing tiles of nType into the tray, peeling deeper as needed;
    /// returns how many it found.
    int HintTiles(int nType, int nTiles);
    int GetHintType();
    int GetLayerType();
    int GetMaxFromPool() const;
    /// The take-out tiles and their copies for the look-ahead.
    void SetCopyUpList();
    /// Takes the uncovered take-out tiles away in the look-ahead and returns them.
    std::vector<BoardTile*> GetShownTiles();
    /// The tray insertion of a hinted tile: no capacity test; false only for a tray tile.
    bool HintTileToContainer(BoardTile& tile);

    /// The tile the tutorial's hand points at, or null.
    BoardTile* getGuideTile();

    /// The slot a tray tile belongs to: its position, the last slot for positions beyond.
    int SlotOf(const BoardTile& tile) const;
    /// Tray tiles outside complete triples.
    int FreeCount() const { return int(MatchTileList.size() - matchedTileList.size()); }

  private:
    /// One look-ahead pass: free tiles, then stack tiles, then take-out tops; how many it added.
    size_t peelPass();
    /// After the last tray tile of its type, else at the end.
    void insertByType(BoardTile& tile);
    void stageEnd(bool instant);
    void playComboSound();
    LevelBoard& level;
};

}  // namespace Quorrel
