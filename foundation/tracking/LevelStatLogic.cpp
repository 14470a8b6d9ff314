/*
 * Counts what happens during a level attempt and stores the result under the level's number.
 * OnLevelStart opens a record in curLevelStatInfo, the step, tool and continue events raise its
 * counters in memory, and the win, quit and fail events go through LevelEnd, which sets the
 * duration and saves. Storage is written only at the start and the end of an attempt, so counts
 * made in between reach it when the level ends. Replays of regular levels are counted in the same
 * way but not stored.
 */
#include "foundation/tracking/LevelStatLogic.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"
#include "foundation/analytics/LevelTrackEvents.h"
#include "foundation/analytics/ToolTrackEvents.h"
#include "foundation/analytics/TrackEventCast.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/data/DataMng.h"
#include "foundation/tracking/TrackHelper.h"

namespace Quorrel {
namespace {

using Vastrel::Track::TrackEvent;
using Vastrel::Track::TrackEventMng;
using Vastrel::Track::TrackListener;

using Vastrel::Track::TrackEventCast;

// One more of `counter` in the running record, and the coins the event paid, if any.
template <class T>
void countIn(std::optional<LevelStatInfo>& info, TrackEvent& e, std::string_view label,
             int LevelStatInfo::*counter) {
    // An event of another type, or one that comes before the first level start, counts nothing.
    const T* typed = TrackEventCast<T>(e, label);
    if (!typed || !info) return;
    (*info).*counter += 1;
    // The requires test is settled per event type at compile time, so an event without CostCash
    // compiles too and adds no coins. A hint costing 50 raises HintNum by 1 and CashConsume by 50.
    if constexpr (requires { typed->CostCash; }) info->CashConsume += typed->CostCash;
}

}  // namespace

// The listeners are bound to this object, so it must stay alive while the bus can call them.
void LevelStatLogic::RegisterEvents() {
    auto& bus = TrackEventMng::Instance();
    const auto high = TrackEventMng::Priority::High;
    bus.AddEventListener(TrackEventType::LevelStart, TrackListener::bind<&LevelStatLogic::OnLevelStart>(this),
                         high);
    bus.AddEventListener(TrackEventType::LevelStep, TrackListener::bind<&LevelStatLogic::OnLevelStep>(this),
                         high);
    bus.AddEventListener(TrackEventType::Shuffle, TrackListener::bind<&LevelStatLogic::OnShuffle>(this),
                         high);
    bus.AddEventListener(TrackEventType::Hint, TrackListener::bind<&LevelStatLogic::OnHint>(this), high);
    bus.AddEventListener(TrackEventType::Grid, TrackListener::bind<&LevelStatLogic::OnGrid>(this), high);
    bus.AddEventListener(TrackEventType::OutOfCellContinue,
                         TrackListener::bind<&LevelStatLogic::OnOutOfCellContinue>(this), high);
    bus.AddEventListener(TrackEventType::TimeoutContinue,
                         TrackListener::bind<&LevelStatLogic::OnTimeoutContinue>(this), high);
    bus.AddEventListener(TrackEventType::LevelSucc, TrackListener::bind<&LevelStatLogic::OnLevelFinish>(this),
                         high);
    bus.AddEventListener(TrackEventType::LevelQuit, TrackListener::bind<&LevelStatLogic::OnLevelQuit>(this),
                         high);
    bus.AddEventListener(TrackEventType::LevelFailTimeout,
                         TrackListener::bind<&LevelStatLogic::OnLevelFailTimeout>(this), high);
    bus.AddEventListener(TrackEventType::LevelFailOutOfCell,
                         TrackListener::bind<&LevelStatLogic::OnLevelFailOutOfCell>(this), high);
}

bool LevelStatLogic::IsNeedRecord() const {
    return TrackHelper::GetRunningPuzzleType() != PuzzleType::Regular || !TrackHelper::IsRegularReplay();
}

// Needs the attempt's curLevel and beginTime still in place: one is the storage key, the other the
// start of the duration.
void LevelStatLogic::UpdateAndSave() {
    if (!curLevelStatInfo) return;
    const int64_t elapsed = Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC() - beginTime;
    // Halves to the even neighbour; a clock correction during the level must not go negative.
    const double seconds = std::nearbyint(static_cast<double>(elapsed) / 1000.0);
    // 12,500 ms gives 12 and 13,500 ms gives 14; a negative elapsed time gives 0. The upper bound
    // is the largest 32-bit int, which keeps the cast defined.
    curLevelStatInfo->Duration = static_cast<int>(std::clamp(seconds, 0.0, 2147483647.0));
    // The duration is already set, so a replay's record is up to date in memory though nothing is
    // stored. The question is asked afresh on each save rather than remembered from the start.
    if (!IsNeedRecord()) return;
    auto& data = DataMng::Instance().LevelStatData;
    data.Level2StatInfo[curLevel] = curLevelStatInfo->Clone();
    data.Save();
}

void LevelStatLogic::Trace(std::string_view label) const {
    const std::string info = curLevelStatInfo ? curLevelStatInfo->ToString() : std::string();
    engine::Log::info("LevelStatLogic:" + std::string(label) + " curLevel:" + std::to_string(curLevel) +
                      " curLevelStatInfo:(" + info + ") beginTime:" + std::to_string(beginTime));
}

void LevelStatLogic::OnLevelStart(TrackEvent&) {
    curLevel = TrackHelper::GetRunningPuzzleLevel();
    beginTime = Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC();
    // Replays get a fresh record too, so nothing of the previous attempt is counted on.
    curLevelStatInfo = LevelStatInfo{};
    if (!IsNeedRecord()) return;
    auto& stored = DataMng::Instance().LevelStatData.Level2StatInfo;
    if (const auto it = stored.find(curLevel); it != stored.end()) {
        curLevelStatInfo = it->second.Clone();
        curLevelStatInfo->Reset();
    }
    // Counting the start and saving at once means that an attempt broken off without an end event
    // still shows in StartTimes.
    curLevelStatInfo->StartTimes += 1;
    UpdateAndSave();
    Trace("OnLevelStart");
}

void LevelStatLogic::OnLevelStep(TrackEvent& e) {
    countIn<LevelStepTrackEvent>(curLevelStatInfo, e, "OnLevelStep", &LevelStatInfo::StepNum);
}

void LevelStatLogic::OnShuffle(TrackEvent& e) {
    countIn<ShuffleTrackEvent>(curLevelStatInfo, e, "OnShuffle", &LevelStatInfo::ShuffleNum);
}

void LevelStatLogic::OnHint(TrackEvent& e) {
    countIn<HintTrackEvent>(curLevelStatInfo, e, "OnHint", &LevelStatInfo::HintNum);
}

void LevelStatLogic::OnGrid(TrackEvent& e) {
    countIn<GridTrackEvent>(curLevelStatInfo, e, "OnGrid", &LevelStatInfo::GridNum);
}

void LevelStatLogic::OnOutOfCellContinue(TrackEvent& e) {
    countIn<OutOfCellContinueTrackEvent>(curLevelStatInfo, e, "OnOutOfCellContinue",
                                         &LevelStatInfo::OutOfCellNum);
}

void LevelStatLogic::OnTimeoutContinue(TrackEvent& e) {
    countIn<TimeoutContinueTrackEvent>(curLevelStatInfo, e, "OnTimeoutContinue", &LevelStatInfo::TimeoutNum);
}

// The save comes first because it stores under curLevel, which is then set to InvalidLevel; the
// trace therefore prints -1000000. The record itself is left in place for listeners that run later
// on the same event.
void LevelStatLogic::LevelEnd(std::string_view label) {
    UpdateAndSave();
    curLevel = InvalidLevel;
    Trace(label);
}

void LevelStatLogic::OnLevelFinish(TrackEvent&) {
    LevelEnd("OnLevelFinish");
}

void LevelStatLogic::OnLevelQuit(TrackEvent&) {
    LevelEnd("OnLevelQuit");
}

void LevelStatLogic::OnLevelFailTimeout(TrackEvent&) {
    LevelEnd("OnLevelFailTimeout");
}

void LevelStatLogic::OnLevelFailOutOfCell(TrackEvent&) {
    LevelEnd("OnLevelFailOutOfCell");
}

}  // namespace Quorrel
