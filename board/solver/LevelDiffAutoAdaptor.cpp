/*
 * Turns failures and paid help into an eased or raised stack difficulty. Event handlers only count
 * and save; the adjustments wait until AdjustRegular runs at a level start. That call first brings
 * the per-level record up to date, then closes an adjustment window if one is due, and last
 * computes the difficulty from the result. Two corrections build up side by side in LevelDiffData:
 * RegularDiffChangeInLevel, which is reset on a new level, and RegularDiff, which carries over
 * from level to level.
 */
#include "board/solver/LevelDiffAutoAdaptor.h"

#include <algorithm>
#include <charconv>
#include <optional>
#include <string>

#include "board/content/ChapterLogic.h"
#include "board/content/StageText.h"
#include "board/model/LevelDiffRule.h"
#include "board/solver/AIConfig.h"
#include "engine/core/Log.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/analytics/TrackEventType.h"
#include "foundation/config/GameConfig.h"
#include "foundation/data/DataMng.h"
#include "foundation/tracking/TrackHelper.h"

namespace Quorrel {

using Vastrel::Track::TrackEventMng;
using Vastrel::Track::TrackListener;
using Adjust = GameConfig::AutoAdjust;

namespace {

/// The working row of the player's level, or null (logged) when the level has none.
const LevelElement* levelRow(ChapterLogic& chapter, int level) {
    const LevelElement* row = chapter.GetLevelElement(level);
    if (!row)
        engine::Log::warning("LevelDiffAutoAdaptor no level row for " + std::to_string(level) +
                             ": base difficulty 0, no easing");
    return row;
}

/// The shortest text that reads back as the same float ("0.7", not "0.699999988").
std::string floatText(float value) {
    char buf[32];
    const auto end = std::to_chars(buf, buf + sizeof buf, value).ptr;
    return std::string(buf, end);
}

}  // namespace

void LevelDiffAutoAdaptor::Init() {
    auto& bus = TrackEventMng::Instance();
    const auto low = TrackEventMng::Priority::Low;
    for (auto type :
         {TrackEventType::LevelQuit, TrackEventType::LevelFailTimeout, TrackEventType::LevelFailOutOfCell})
        bus.AddEventListener(type, TrackListener::bind<&LevelDiffAutoAdaptor::OnRecordFail>(this), low);
    for (auto type : {TrackEventType::Shuffle, TrackEventType::Hint, TrackEventType::Grid,
                      TrackEventType::OutOfCellContinue})
        bus.AddEventListener(type, TrackListener::bind<&LevelDiffAutoAdaptor::OnCostCashInLevel>(this), low);
}

// A puzzle type whose adjustment is switched off returns before anything is counted or saved. For
// regular levels, the window's counter waits for RegularAdjustStartLevel, while the current
// level's counter runs from the first level on.
void LevelDiffAutoAdaptor::OnRecordFail(Vastrel::Track::TrackEvent&) {
    auto& data = DataMng::Instance().LevelDiffData;
    switch (TrackHelper::GetRunningPuzzleType()) {
        case PuzzleType::DC:
            if (!Adjust::IsDCAutoAdjust) return;
            ++data.DCPerAdjustFailNum;
            break;
        case PuzzleType::Regular:
            if (!Adjust::IsRegularAdjust) return;
            if (DataMng::Instance().PlayerData.Level >= Adjust::RegularAdjustStartLevel)
                ++data.RegularPerAdjustFailNum;
            ++data.RegularCurLevelFailNum;
            break;
        default:
            return;
    }
    data.Save();
}

// Sets a flag rather than a count: one paid help is enough to keep RegularDiff from changing when
// the window closes.
void LevelDiffAutoAdaptor::OnCostCashInLevel(Vastrel::Track::TrackEvent&) {
    if (TrackHelper::GetRunningPuzzleType() != PuzzleType::Regular || !Adjust::IsRegularAdjust ||
        DataMng::Instance().PlayerData.Level < Adjust::RegularAdjustStartLevel)
        return;
    auto& data = DataMng::Instance().LevelDiffData;
    data.RegularHasPaid = true;
    data.Save();
}

// When regular adjustment is off, this returns 0 and leaves AIConfig untouched.
float LevelDiffAutoAdaptor::AdjustRegular() {
    if (!Adjust::IsRegularAdjust) return 0;
    AIConfig::Instance()->IsAdjust = true;
    auto& data = DataMng::Instance().LevelDiffData;
    const int level = DataMng::Instance().PlayerData.Level;
    bool changed = false;
    // A new level clears the old level's failures before the check below; otherwise they could
    // ease a level the player has not failed yet.
    if (level != data.RegularCurLevelId) {
        data.RegularCurLevelId = level;
        data.RegularCurLevelFailNum = 0;
        data.RegularDiffChangeInLevel = 0;
        changed = true;
    }
    ChapterLogic chapter;
    const LevelElement* row = levelRow(chapter, level);
    // Reaching the row's limit uses up the counted failures and lowers the level's difficulty
    // change by one. With a limit of 3, three failures move it from 0 to -1, and three more on the
    // same level move it to -2.
    if (row && data.RegularCurLevelFailNum >= row->FailNumInLevel) {
        data.RegularCurLevelFailNum = 0;
        --data.RegularDiffChangeInLevel;
        changed = true;
    }
    // With a start level of 101 and windows of 5 levels, windows close at 106, 111 and so on, but
    // not at 101 itself. The stored level id keeps a restart of the same level from closing its
    // window twice.
    if (level > Adjust::RegularAdjustStartLevel && level % Adjust::RegularAdjustLevelNum == 1 &&
        level != data.RegularAdjustLevelId) {
        closeWindow(row, level);
        data.Save();
    } else if (changed) {
        data.Save();
    }
    // Computed after the steps above because it reads the record they may have just changed.
    const float difficulty = CalcRegularDownTileDifficulty();
    AIConfig::Instance()->Difficulty = difficulty;
    if (engine::Log::enabled())
        engine::Log::info("LevelDiffAutoAdaptor AdjustRegular levelId:" + std::to_string(level) +
                          " RegularDiff:" + std::to_string(data.RegularDiff) +
                          " RegularDiffChangeInLevel:" + std::to_string(data.RegularDiffChangeInLevel) +
                          " Difficulty:" + floatText(difficulty));
    return difficulty;
}

void LevelDiffAutoAdaptor::closeWindow(const LevelElement* row, int level) {
    auto& data = DataMng::Instance().LevelDiffData;
    if (!data.RegularHasPaid) {
        // A range that cannot be read keeps the player's adjustment; the window still closes.
        std::optional<int> a, b;
        if (row) {
            const std::string& range = row->Step2FailureNum;
            // The search for the dash starts at the second character, so a leading minus sign
            // stays part of the first number: "2-5" gives 2 and 5, "-1-3" gives -1 and 3.
            if (const size_t dash = range.find('-', 1); dash != std::string::npos) {
                a = StageText::ParseInt(std::string_view(range).substr(0, dash));
                b = StageText::ParseInt(std::string_view(range).substr(dash + 1));
            }
        }
        if (!a || !b) {
            engine::Log::warning("LevelDiffAutoAdaptor level " + std::to_string(level) +
                                 " Step2FailureNum \"" + (row ? row->Step2FailureNum : std::string()) +
                                 "\" is not a-b: RegularDiff kept");
        } else if (data.RegularPerAdjustFailNum < *a) {
            // Both bounds belong to the accepted range. For "2-5", 1 failure passes +1 to
            // ChangeDiff, 6 failures pass -1, and 2 to 5 failures leave RegularDiff alone.
            data.RegularDiff = LevelDiffRule::ChangeDiff(data.RegularDiff, 1);
        } else if (data.RegularPerAdjustFailNum > *b) {
            data.RegularDiff = LevelDiffRule::ChangeDiff(data.RegularDiff, -1);
        }
    }
    // Reset even when the player paid or the range was unreadable, so each window starts from
    // nothing.
    data.RegularPerAdjustFailNum = 0;
    data.RegularHasPaid = false;
    data.RegularAdjustLevelId = level;
}

// A level without a row uses a base difficulty of 0, to which the saved record is still applied.
float LevelDiffAutoAdaptor::CalcRegularDownTileDifficulty() {
    ChapterLogic chapter;
    const LevelElement* row = chapter.GetLevelElement(DataMng::Instance().PlayerData.Level);
    return LevelDiffRule::DownTileDifficulty(row ? row->DownTileDiff : 0.f,
                                             DataMng::Instance().LevelDiffData);
}

}  // namespace Quorrel
