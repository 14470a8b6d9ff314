/*
 * Runs the collect event: it turns the saved time windows into an activity status, banks the score
 * of a game and pays the reward steps that score reaches. GActivityManagerLogic delivers the
 * windows to initActivityInfo(); from then on updateStatus() is called by the activity's listener
 * and countdown, by the end of a game and by a climbed ladder, and handOver() stores its verdict.
 * When a window is over, nextActivityTime() moves on to the next stored one or has new ones
 * fetched. Progress lives in goldenData; gameScore, gameTotalGetScore and newRewardList are not
 * part of it.
 */
#include "events/GoldenLogic.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "events/GoldenTileTable.h"
#include "events/RewardGrant.h"
#include "foundation/analytics/RewardTrackEvents.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "foundation/tables/GameTable.h"
#include "level/GameCtrl.h"
#include "level/GameUtils.h"
#include "ui/UIHelp.h"

namespace Quorrel {

using Vastrel::DateTime;
using Vastrel::DateTimeUtil;

namespace {

const std::string kUpdate = "<color=green>GoldenLogic-->updateStatus</color> ";

std::string Text(const DateTime& t) {
    return t.ToRoundTripString();
}

float Seconds(const DateTime& from, const DateTime& to) {
    return static_cast<float>((to - from).TotalSeconds());
}

}  // namespace

GoldenData& GoldenLogic::data() {
    return DataMng::Instance().OtherData.goldenData;
}

void GoldenLogic::Init() {
    ++run;
    // Assigning a fresh object stops the old countdown and drops the old subscriptions, so both
    // callbacks are attached again. Status None sends the next initActivityInfo() through
    // initStatus().
    activity = GActivity(GActivityType::CoffeeTime, GActivityStatus::None);
    activity.addListener(this, [this] { updateStatus(); });
    activity.timeOverAction = [this] { updateStatus(); };
    gameTotalGetScore = 0;
    isInGame = false;
    toNext = false;
    newRewardList.clear();
}

void GoldenLogic::initActivityInfo(const ActivityInfo* currentActivity, const ActivityInfo* nextActivity) {
    if (!currentActivity || !nextActivity) return;
    auto& d = data();
    d.nextTimes = currentActivity->times;
    d.startTime = DateTimeUtil::GetLocalDateTime(currentActivity->beginTime);
    d.endTime = DateTimeUtil::GetLocalDateTime(currentActivity->endTime);
    d.nextTimes2 = nextActivity->times;
    d.nStartTime = DateTimeUtil::GetLocalDateTime(nextActivity->beginTime);
    d.nEndTime = DateTimeUtil::GetLocalDateTime(nextActivity->endTime);
    const std::string trace = "<color=green>GoldenLogic-->initActivityInfo</color> ";
    engine::Log::info(trace + "current " + std::to_string(d.nextTimes) + " " + Text(d.startTime) + " " +
                      Text(d.endTime));
    engine::Log::info(trace + "next " + std::to_string(d.nextTimes2) + " " + Text(d.nStartTime) + " " +
                      Text(d.nEndTime));
    if (activity.status == GActivityStatus::None)
        initStatus();
    else
        updateStatus();
}

// Picks the first status from the clock: a window from 10:00 to 12:00 gives NotReady with 3600
// seconds at 9:00, Go with 5400 at 10:30 and Over with 0 at 13:00. Both ends count as inside.
void GoldenLogic::initStatus() {
    if (activity.status != GActivityStatus::None) return;
    const DateTime now = DateTimeUtil::Now();
    const auto& d = data();
    GActivityStatus status = GActivityStatus::Over;
    float seconds = 0;
    if (d.startTime <= now && now <= d.endTime) {
        status = GActivityStatus::Go;
        seconds = Seconds(now, d.endTime);
    } else if (GActivity::WindowAhead(d.startTime, d.endTime, now)) {
        status = GActivityStatus::NotReady;
        seconds = Seconds(now, d.startTime);
    }
    initActivityTimes();
    activity.updateStatus(status, seconds);
}

void GoldenLogic::initActivityTimes() {
    newRewardList.clear();
    gameTotalGetScore = 0;
    gameScore = 0;
    auto& d = data();
    // A different edition number means the saved progress belongs to another edition, so steps and
    // score start again. With equal numbers, as after a restart in mid-event, they are kept.
    if (d.times != d.nextTimes) {
        d.times = d.nextTimes;
        d.rewardStep = 0;
        d.score = 0;
        d.popStart = true;
        DataMng::Instance().OtherData.Save();
    }
    // The parity of the edition picks the theme: 7 gives CakeMadness, 8 gives CoffeeTime.
    activity.type = (d.times & 1) ? GActivityType::CakeMadness : GActivityType::CoffeeTime;
    isInGame = false;
}

// Works out the next status from the current one and the clock, and runs again inside its own
// change, since the activity's listener calls it. This settles because a status with nothing to
// change is handed over as it is, with the seconds already left, and then no listener is told.
void GoldenLogic::updateStatus() {
    const DateTime now = DateTimeUtil::Now();
    const auto& d = data();
    engine::Log::info(kUpdate + std::to_string(int(activity.status)));
    engine::Log::info(kUpdate + Text(now) + " " + Text(d.startTime) + " " + Text(d.endTime));
    engine::Log::info(kUpdate + std::to_string(d.times) + " " + std::to_string(d.nextTimes));
    const bool inWindow = d.startTime <= now && now <= d.endTime;
    const bool ended = now > d.endTime;
    GActivityStatus status = activity.status;
    float seconds = activity.leftTime;
    switch (activity.status) {
        case GActivityStatus::None:
            seconds = -1;
            break;
        case GActivityStatus::NotReady:
            if (inWindow) {
                status = GActivityStatus::Go;
                seconds = Seconds(now, d.endTime);
                initActivityTimes();
            } else if (ended) {
                status = GActivityStatus::Over;
                seconds = 0;
            }
            break;
        case GActivityStatus::Go:
            // A running game holds the event at Go past its end. The spent countdown left leftTime
            // at -1, so handing over Go again just stops the timer, and setIsInGame(false) brings
            // the change later.
            if (ended && !isInGame) {
                status = GActivityStatus::Over;
                seconds = 0;
            } else if (isFinishedStep() && !isInGame) {
                status = GActivityStatus::Finish;
                seconds = Seconds(now, d.endTime);
            }
            break;
        case GActivityStatus::Ready:
        case GActivityStatus::Result:
            break;
        case GActivityStatus::Finish:
            if (ended) {
                status = GActivityStatus::Over;
                seconds = 0;
            }
            break;
        case GActivityStatus::Over:
            if (inWindow) {
                status = GActivityStatus::Go;
                seconds = Seconds(now, d.endTime);
                // Cleared so that the end of this window may move on to the next one again.
                toNext = false;
                initActivityTimes();
            } else if (GActivity::WindowAhead(d.startTime, d.endTime, now)) {
                status = GActivityStatus::NotReady;
                seconds = Seconds(now, d.startTime);
                toNext = false;
            } else {
                return;
            }
            break;
    }
    handOver(status, seconds);
}

void GoldenLogic::handOver(GActivityStatus status, float seconds) {
    activity.updateStatus(status, seconds);
    engine::Log::info("<color=green>GoldenLogic-->updateStatus cStatus</color> " +
                      std::to_string(int(activity.type)) + " " + (toNext ? "True" : "False") + " " +
                      std::to_string(int(status)) + " " + std::to_string(seconds));
    if (status == GActivityStatus::Over && !toNext) nextActivityTime();
}

// Takes the stored next window as the current one, or asks the server when that has passed too.
// With windows from 10 to 12 and 14 to 16, the move after 12 copies the second; the one after 16
// finds nEndTime passed and sends a request. toNext is set first, so handOver() does not start
// another move while the status is still Over.
void GoldenLogic::nextActivityTime() {
    toNext = true;
    auto& d = data();
    const DateTime now = DateTimeUtil::Now();
    engine::Log::info("<color=green>GoldenLogic-->nextActivityTime</color> " + Text(now) + " " +
                      Text(d.nEndTime));
    if (now > d.nEndTime) {
        const int asked = run;
        // The object and the run are passed as arguments, not captured: a lambda's captures die
        // with the temporary closure while its coroutine may still be waiting, whereas parameters
        // are kept in the coroutine frame.
        [](GoldenLogic* self, int asked) -> engine::Task<void> {
            co_await LogicMng::Instance().GActivityManagerLogic.C2SActivityInfo(self->activity.type);
            // Re-evaluates whether or not the request succeeded, but not after Init() has begun a
            // new run.
            if (asked == self->run) self->updateStatus();
        }(this, asked)
                                                .detach("GoldenLogic::nextActivityTime");
        return;
    }
    d.nextTimes = d.nextTimes2;
    d.startTime = d.nStartTime;
    d.endTime = d.nEndTime;
    updateStatus();
}

void GoldenLogic::setIsInGame(bool inGame) {
    isInGame = inGame;
    // Brings in an end or a climbed ladder that was held back during the game.
    if (!inGame && activity.status == GActivityStatus::Go) updateStatus();
}

int GoldenLogic::gameGetGolden(int count) {
    // A count of 3 at a multiplier of 2 adds 6; the sum waits in gameScore until
    // addGoldenToPlayer() banks it.
    const int add = count * GameCtrl::Instance().activityScoreMulti;
    gameScore += add;
    return add;
}

void GoldenLogic::addGoldenToPlayer() {
    auto& d = data();
    const int originGold = d.score;
    if (gameScore > 0) {
        d.score += gameScore;
        DataMng::Instance().OtherData.Save();
        gameTotalGetScore += gameScore;
    }
    addRewardToPlayer(originGold);
    gameScore = 0;
}

void GoldenLogic::addRewardToPlayer(int originGold) {
    auto& d = data();
    auto& other = DataMng::Instance().OtherData;
    // One game may pay several steps, and what is left counts toward the next. With steps of 10,
    // 20 and 30 and a score of 35, step 1 leaves 25, step 2 leaves 5 and the loop ends.
    for (;;) {
        const int step = d.rewardStep;
        if (step >= getActivityRewardMaxStep()) {
            // At the top there is nothing left to reach, so the rest is dropped, and outside a
            // game updateStatus() can turn Go into Finish.
            d.score = 0;
            other.Save();
            updateStatus();
            return;
        }
        const int need = getStepRewardCount(step + 1);
        if (d.score < need) return;
        d.score -= need;
        other.Save();
        const auto rewards = getStepReward(step + 1);
        RewardGrant::Grant(rewards);
        LoopStageRewardTrackEvent paid;
        paid.AType = activity.type == GActivityType::CakeMadness ? 1 : 0;
        paid.Stage = step + 1;
        for (const auto& r : rewards) {
            if (r.type == RewardType::Cash) paid.RewardCash = r.count;
            if (r.type == RewardType::Hint) paid.HintNum = r.count;
            if (r.type == RewardType::Grid) paid.GridNum = r.count;
            if (r.type == RewardType::Shuffle) paid.ShuffleNum = r.count;
        }
        paid.Trigger();
        newRewardList.push_back({originGold, gameTotalGetScore, step + 1});
        d.rewardStep += 1;
        other.Save();
    }
}

bool GoldenLogic::checkIsNewTimes() const {
    return data().score == 0 && data().rewardStep == 0;
}

int GoldenLogic::getLeftTime() const {
    // Rounds halves to even in the default rounding mode, so 2.5 gives 2; an ended countdown gives
    // -1.
    return static_cast<int>(std::nearbyint(activity.leftTime));
}

bool GoldenLogic::IsNeedToShow() const {
    if (GameUtils::GetLevelKind() == LevelKind::DC) return false;
    return activity.status == GActivityStatus::Go && data().popStart;
}

void GoldenLogic::Show() {
    if (activity.status == GActivityStatus::Go) UIHelp::Open("CoffeeTimeUI");
}

std::vector<GoldenTileElement*> GoldenLogic::getStepElementsActivity() const {
    std::vector<GoldenTileElement*> rows;
    auto* table = GameTable::FindTable<GoldenTileTable>();
    if (!table) return rows;
    const int eventId = activity.type == GActivityType::CoffeeTime ? 1 : 2;
    for (auto* row : table->GetAllElement())
        if (row->EventId == eventId) rows.push_back(row);
    return rows;
}

int GoldenLogic::getActivityRewardStepMinId() const {
    const auto rows = getStepElementsActivity();
    if (rows.empty()) return 0;
    return (*std::min_element(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->Id < b->Id; }))->Id;
}

int GoldenLogic::getActivityRewardMaxStep() const {
    // A theme without rows has no steps: its ladder counts as climbed.
    const auto rows = getStepElementsActivity();
    if (rows.empty()) return 0;
    const auto [lo, hi] =
        std::minmax_element(rows.begin(), rows.end(), [](auto* a, auto* b) { return a->Id < b->Id; });
    // Counts on a theme's Ids being consecutive: rows 11 to 20 make 10 steps.
    return (*hi)->Id - (*lo)->Id + 1;
}

GoldenTileElement* GoldenLogic::getActivityStepReward(int step) const {
    auto* table = GameTable::FindTable<GoldenTileTable>();
    if (!table) return nullptr;
    // Steps start at 1: step 3 of a theme whose lowest Id is 11 is row 13.
    return table->GetElement(step + getActivityRewardStepMinId() - 1);
}

GoldenTileElement* GoldenLogic::getStepRewardData(int step) const {
    // Past the last step the last row is used: with 10 steps, asking for 12 gives step 10.
    return getActivityStepReward(std::min(step, getActivityRewardMaxStep()));
}

int GoldenLogic::getStepRewardCount(int step) const {
    const auto* row = getStepRewardData(step);
    return row ? row->TargetNum : -1;
}

std::vector<RewardData> GoldenLogic::getStepReward(int step) const {
    std::vector<RewardData> list;
    const auto* row = getStepRewardData(step);
    if (!row) return list;
    const std::pair<RewardType, int> entries[] = {{RewardType::Cash, row->CashNum},
                                                  {RewardType::Shuffle, row->ShuffleNum},
                                                  {RewardType::Hint, row->HintNum},
                                                  {RewardType::Grid, row->GridNum},
                                                  {RewardType::UnlimitedLife, row->UnlimitedLife},
                                                  {RewardType::DoubleScore, row->Double}};
    for (const auto& [type, count] : entries) {
        if (count <= 0) continue;
        RewardData r;
        r.type = type;
        r.count = count;
        list.push_back(r);
    }
    return list;
}

int GoldenLogic::getMaxStepRewardCoins() const {
    const auto* row = getActivityStepReward(getActivityRewardMaxStep());
    return row ? row->CashNum : 0;
}

bool GoldenLogic::isFinishedStep() const {
    // With no rows the maximum is 0 and this is true at once, so Go turns into Finish outside a
    // game.
    return data().rewardStep >= getActivityRewardMaxStep();
}

}  // namespace Quorrel
