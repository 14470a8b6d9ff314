/*
 * Answers from two static values and from live reads of GameCtrl, GameUtils and the player record.
 * StartLevel and QuitLevel bracket the two values; id, name and hash are worked out afresh at each
 * call and follow GameCtrl instead of that bracket.
 */
#include "foundation/tracking/TrackHelper.h"

#include "board/content/ChapterLogic.h"
#include "foundation/data/DataMng.h"
#include "foundation/data/SecurityUtil.h"
#include "level/GameCtrl.h"
#include "level/GameUtils.h"

namespace Quorrel {
namespace {

// The level-content service whose rows name the running level. It keeps no state the analytics
// rely on, so a private one serves until the logic registry hands out the shared one.
ChapterLogic& chapterLogic() {
    static ChapterLogic logic;
    return logic;
}

}  // namespace

void TrackHelper::StartLevel(LevelKind kind) {
    // Copied because a win raises PlayerData.Level: after winning at 57 the record says 58, while
    // GetPlayerLevel gives 57 until a quit or the next regular start.
    if (kind == LevelKind::Regular) playerLevel = DataMng::Instance().PlayerData.Level;
    levelKind = kind;
}

void TrackHelper::QuitLevel() {
    playerLevel = 0;
    levelKind = LevelKind::None;
}

LevelKind TrackHelper::GetLevelKind() {
    return levelKind;
}

int TrackHelper::GetPlayerLevel() {
    // 0 means nothing is remembered, so the live record answers.
    return playerLevel != 0 ? playerLevel : DataMng::Instance().PlayerData.Level;
}

PuzzleType TrackHelper::GetRunningPuzzleType() {
    return GameUtils::GetRunningPuzzleType();
}

bool TrackHelper::IsRegularReplay() {
    return GameUtils::IsRegularReplay();
}

int TrackHelper::GetRunningPuzzleLevel() {
    const auto& ctrl = GameCtrl::Instance();
    // PlayingLevelId outlives the level, so after a quit this still gives the last level. The sign
    // keeps regular 12 (12) and daily 12 (-12) apart.
    if (ctrl.PlayingLevelId == 0) return 0;
    switch (ctrl.PlayingType) {
        case PuzzleType::Regular:
            return ctrl.PlayingLevelId;
        case PuzzleType::DC:
            return -ctrl.PlayingLevelId;
        case PuzzleType::None:
            break;
    }
    return 0;
}

std::string TrackHelper::GetRunningPuzzleLevelName() {
    switch (GameCtrl::Instance().PlayingType) {
        case PuzzleType::Regular:
            return "level_" + std::to_string(GetRunningPuzzleLevel());
        case PuzzleType::DC:
            return "dc_level_$" + std::to_string(GetRunningPuzzleLevel());
        case PuzzleType::None:
            break;
    }
    return "unknown_level";
}

std::string TrackHelper::GetRunningPuzzleMd5() {
    const int id = GameCtrl::Instance().PlayingLevelId;
    if (id == 0) return "";
    const LevelElement* row = chapterLogic().GetLevelElement(id);
    if (!row) return "";
    // Joined without a separator, stage 1 first; another order would change the hash of unchanged
    // content.
    return Vastrel::Data::SecurityUtil::CalcMD5(row->Step1Content + row->Step2Content);
}

ItemType TrackHelper::ItemKind2ItemType(ItemKind kind) {
    switch (kind) {
        case ItemKind::Grid:
            return ItemType::Grid;
        case ItemKind::Shuffle:
            return ItemType::Shuffle;
        case ItemKind::Hint:
            break;
    }
    return ItemType::Hint;
}

int TrackHelper::GetItemNumByKind(ItemKind kind) {
    return DataMng::Instance().PlayerData.getItemNum(ItemKind2ItemType(kind));
}

}  // namespace Quorrel
