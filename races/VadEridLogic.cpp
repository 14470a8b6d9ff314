/*
 * Runs the race's life cycle: event windows come in, updateStatus moves the activity between
 * states, and the network calls fill the room table. Joining or updating scores ends in
 * updateStatus, so a changed table can finish the race at once. Paying out marks the race settled,
 * clears the table and lets the activity move on. The state lives in the saved OtherData, while
 * run, a counter raised by Init, makes replies to requests from before a restart be dropped.
 */
#include "races/VadEridLogic.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "foundation/analytics/RewardTrackEvents.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "level/GameCtrl.h"
#include "level/GameUtils.h"
#include "online/GameNetwork.h"
#include "races/RaceDraws.h"
#include "races/RacePayout.h"
#include "races/RaceRoomTable.h"
#include "ui/UIHelp.h"

namespace Quorrel {

using Vastrel::DateTime;
using Vastrel::DateTimeUtil;
using Config = GameConfig::VadEridActivity;

namespace {

void trace(const std::string& method, const std::string& values) {
    engine::Log::info("<color=green>VadEridLogic-->" + method + "</color> " + values);
}

// Signed: the result is negative when the second time lies before the first.
float Seconds(const DateTime& from, const DateTime& to) {
    return static_cast<float>((to - from).TotalSeconds());
}

void save() {
    DataMng::Instance().OtherData.Save();
}

// Returns a pointer into rankList, or null if the player has no row. Clearing or rebuilding the
// list makes it invalid.
VadEridItemData* ownRow(VadEridData& d) {
    const std::string id = DataMng::Instance().PlayerData.Id();
    auto it =
        std::find_if(d.rankList.begin(), d.rankList.end(), [&](const auto& r) { return r.playerId == id; });
    return it == d.rankList.end() ? nullptr : &*it;
}

// Empties the standing and the table only; the round number, the reward flag and saving are left
// to the caller.
void clearRace(VadEridData& d) {
    d.rank = 0;
    d.score = 0;
    d.rankList.clear();
}

GActivityManagerLogic& coordinator() {
    return LogicMng::Instance().GActivityManagerLogic;
}

}  // namespace

VadEridData& VadEridLogic::data() {
    return DataMng::Instance().OtherData.vadEridData;
}

void VadEridLogic::Init() {
    // Requests still waiting compare their copy of this number after the reply and give up when it
    // has changed.
    ++run;
    data().nextTimes = -1;
    lastScoreDic.clear();
    for (const auto& r : data().rankList) lastScoreDic[r.playerId] = r.score;
    needPopResult = true;
    // Reset here because a score request from an earlier run returns without touching the flag.
    isScoreNetwork = false;
    activity = GActivity(GActivityType::VadErid, GActivityStatus::None);
    // Hooked up after the assignment above, which replaces the whole activity object.
    activity.addListener(this, [this] { updateStatus(); });
    activity.timeOverAction = [this] { updateStatus(); };
}

void VadEridLogic::initActivityInfoData(const ActivityInfo* currentActivity,
                                        const ActivityInfo* nextActivity) {
    // Both windows are needed; if either is missing the stored ones stay as they are.
    if (!currentActivity || !nextActivity) return;
    auto& d = data();
    d.startTime = DateTimeUtil::GetLocalDateTime(currentActivity->beginTime);
    d.endTime = DateTimeUtil::GetLocalDateTime(currentActivity->endTime);
    // Only nextTimes is set. The gap it leaves to times is what tells initActivityTimes that a new
    // round has come.
    d.nextTimes = currentActivity->times;
    d.nStartTime = DateTimeUtil::GetLocalDateTime(nextActivity->beginTime);
    d.nEndTime = DateTimeUtil::GetLocalDateTime(nextActivity->endTime);
    d.nextTimes2 = nextActivity->times;
    trace("initActivityInfoData", std::to_string(d.nextTimes) + " " + d.startTime.ToRoundTripString() + " " +
                                      d.endTime.ToRoundTripString());
}

void VadEridLogic::initActivityStatus() {
    if (activity.status == GActivityStatus::None)
        initStatus();
    else
        updateStatus();
}

// Tells whether an unsettled race is over. It ends when the player reaches the target or when
// three rows have: with a target of 10, scores of 10, 10, 10 and the player's 6 end it, while two
// rows at 10 do not. Failing that, a race joined before the current window or a window that has
// closed ends it too, unless the reward flag says it is settled.
bool VadEridLogic::updateStatusResult() const {
    auto& d = data();
    const int target = Config::RaceLevels();
    if (const auto* own = ownRow(d); own && !d.gotReward) {
        if (own->score >= target) return true;
        const auto reached = std::count_if(d.rankList.begin(), d.rankList.end(),
                                           [&](const auto& r) { return r.score >= target; });
        if (reached > 2) return true;
    }
    const DateTime now = DateTimeUtil::Now();
    if (d.raceTime < d.startTime || now >= d.endTime) return !d.gotReward;
    return false;
}

void VadEridLogic::initStatus() {
    coordinator().hasNextRedUzavVadErid = false;
    if (activity.status != GActivityStatus::None) return;
    const auto& d = data();
    const DateTime now = DateTimeUtil::Now();
    // Checked before the window, so an unsettled race is shown before a new one is offered. A race
    // still running starts as Ready here, and updateStatus turns it into Go. Results and closed
    // events carry -1 seconds.
    if (updateStatusResult())
        activity.updateStatus(GActivityStatus::Result, -1);
    else if (d.startTime <= now && now <= d.endTime)
        activity.updateStatus(GActivityStatus::Ready, Seconds(now, d.endTime));
    else if (GActivity::WindowAhead(d.startTime, d.endTime, now))
        activity.updateStatus(GActivityStatus::NotReady, Seconds(now, d.startTime));
    else
        activity.updateStatus(GActivityStatus::Over, -1);
}

// Makes at most one move per call, working from the present status. The current status and time
// are the defaults, so a branch that changes neither reports them again.
void VadEridLogic::updateStatus() {
    auto& d = data();
    const DateTime now = DateTimeUtil::Now();
    const bool inWindow = d.startTime <= now && now <= d.endTime;
    const bool joined = d.raceTime >= d.startTime;
    trace("updateStatus", std::to_string(int(activity.status)) + " " + now.ToRoundTripString() + " " +
                              d.startTime.ToRoundTripString() + " " + d.endTime.ToRoundTripString());
    GActivityStatus status = activity.status;
    float seconds = activity.leftTime;
    // Ready while Zir Oder holds the race slot, else a wait for Vud Udad's period to pass.
    const auto waitOrOffer = [&](float left) {
        // The countdown runs to the same moment whether the race is offered or has to wait.
        seconds = left;
        if (coordinator().isInVadErid) {
            initActivityTimes();
            status = GActivityStatus::Ready;
        } else {
            status = GActivityStatus::NotReady;
        }
    };
    switch (activity.status) {
        case GActivityStatus::None:
            initStatus();
            return;
        case GActivityStatus::NotReady:
            if (inWindow)
                waitOrOffer(Seconds(now, d.endTime));
            else if (now > d.endTime)
                status = GActivityStatus::Over, seconds = -1;
            break;
        case GActivityStatus::Ready:
            // A joined, unsettled race resumes first; only then are the window's end and the race
            // slot looked at.
            if (joined && inWindow && !d.gotReward)
                status = GActivityStatus::Go, seconds = Seconds(now, d.endTime);
            else if (now > d.endTime)
                status = GActivityStatus::Over, seconds = -1;
            else if (coordinator().isInVadErid)
                initActivityTimes();
            else
                status = GActivityStatus::NotReady;
            break;
        case GActivityStatus::Go:
            // Tested before the end of the window, so a race cut off by time goes to its result
            // instead of straight to Over.
            if (updateStatusResult())
                status = GActivityStatus::Result, seconds = -1;
            else if (now > d.endTime)
                status = GActivityStatus::Over, seconds = -1;
            break;
        case GActivityStatus::Result:
            // The result stays until AddMyRankRewardData raises the flag. After that another race
            // can be offered within the same window.
            if (!d.gotReward) break;
            if (inWindow)
                waitOrOffer(Seconds(now, d.endTime));
            else
                status = GActivityStatus::Over, seconds = -1;
            break;
        case GActivityStatus::Finish:
            status = GActivityStatus::Over, seconds = -1;
            break;
        case GActivityStatus::Over:
            // Over can be left again: for an unsettled result, for an open window once settled, or
            // for a window still ahead.
            if (updateStatusResult()) {
                status = GActivityStatus::Result, seconds = -1;
            } else if (d.gotReward && inWindow) {
                coordinator().hasNextRedUzavVadErid = false;
                waitOrOffer(Seconds(now, d.endTime));
            } else if (GActivity::WindowAhead(d.startTime, d.endTime, now)) {
                coordinator().hasNextRedUzavVadErid = false;
                status = GActivityStatus::NotReady, seconds = Seconds(now, d.startTime);
            } else {
                // Leaving without set keeps repeated calls in Over from asking the coordinator for
                // the next time again and again.
                return;
            }
            break;
    }
    set(status, seconds);
}

void VadEridLogic::set(GActivityStatus status, float seconds) {
    activity.updateStatus(status, seconds);
    if (status == GActivityStatus::Over)
        coordinator().nextRedUzavVadEridTime().detach("GActivityManagerLogic::nextRedUzavVadEridTime");
}

void VadEridLogic::initActivityTimes() {
    lastScoreDic.clear();
    auto& d = data();
    // Makes repeated calls harmless to a running round: with times 4 and nextTimes 5 the standing
    // is wiped and times becomes 5, and the next call stops here.
    if (d.times == d.nextTimes) return;
    d.times = d.nextTimes;
    d.activeTime = DateTimeUtil::Now();
    d.needPopStart = true;
    clearRace(d);
    save();
}

void VadEridLogic::UpdateGameScoreAdd() {
    if (DataMng::Instance().PlayerData.Level < Config::UnlockLevel) return;
    if (activity.status != GActivityStatus::Go) return;
    auto& d = data();
    // Capped at the target, so with 10 levels a further win leaves the score at 10. It is saved
    // before sending, so the win is on record even if the request fails.
    d.score = std::min(d.score + 1, Config::RaceLevels());
    save();
    C2SUpdateScore(d.score).detach("VadEridLogic::C2SUpdateScore");
}

bool VadEridLogic::checkLevelClearActive() const {
    return Config::IsActive() && GameCtrl::Instance().PlayingType == PuzzleType::Regular &&
           !data().needPopStart;
}

// Changes nothing until a reply is in, so a failed or outdated request leaves the player free to
// try again.
engine::Task<bool> VadEridLogic::C2SJoin() {
    if (!Vastrel::Util::IsInternetReachable()) co_return false;
    const int asked = run;
    auto& player = DataMng::Instance().PlayerData;
    std::optional<ActivityInfo> reply;
    try {
        reply = co_await GameNetwork::Instance().JoinVadErid(player.Id(), player.Level, Config::RaceLevels());
    } catch (const std::exception& e) {
        trace("C2SJoin", e.what());
        co_return false;
    }
    if (asked != run || !reply) co_return false;
    // The race runs to the event window's end, whatever window the reply names.
    auto& d = data();
    // The flag and the join time must be set before updateStatus, whose step from Ready to Go
    // needs both. The old table is cleared first as well, or its scores could end the new race at
    // once.
    d.gotReward = false;
    d.raceTime = DateTimeUtil::Now();
    clearRace(d);
    save();
    updateStatus();
    co_return true;
}

// Lets one score request through at a time; a call made while another is waiting returns false
// without sending.
engine::Task<bool> VadEridLogic::C2SUpdateScore(int score) {
    if (!Vastrel::Util::IsInternetReachable() || isScoreNetwork) co_return false;
    const int asked = run;
    isScoreNetwork = true;
    std::optional<PlayerScoreRank> reply;
    try {
        reply =
            co_await GameNetwork::Instance().UpdateVadEridScore(DataMng::Instance().PlayerData.Id(), score);
    } catch (const std::exception& e) {
        trace("C2SUpdateScore", e.what());
        reply.reset();
    }
    // The flag is left alone here: Init has already reset it, and by now it may belong to a newer
    // request.
    if (asked != run) co_return false;
    if (!reply) {
        isScoreNetwork = false;
        co_return false;
    }
    UpdateRankList(reply->playerScores);
    isScoreNetwork = false;
    co_return true;
}

engine::Task<bool> VadEridLogic::C2SGetRankList() {
    if (!Vastrel::Util::IsInternetReachable()) co_return false;
    const int asked = run;
    std::optional<PlayerScoreRank> reply;
    try {
        reply = co_await GameNetwork::Instance().GetVadEridScore(DataMng::Instance().PlayerData.Id());
    } catch (const std::exception& e) {
        engine::Log::error("<color=green>VadEridLogic-->C2SGetRankList</color> " + std::string(e.what()));
        co_return false;
    }
    if (asked != run || !reply) co_return false;
    UpdateRankList(reply->playerScores);
    co_return true;
}

// An empty list keeps the saved table but still updates the status, since time may have moved it
// on.
void VadEridLogic::UpdateRankList(std::vector<PlayerScore> scores) {
    if (!scores.empty()) {
        auto& d = data();
        // Places 1 to 3 have prize lists; the others get an empty one, which also hides their box
        // in the row.
        const auto prize = [](int rank) -> std::vector<RewardData> {
            if (rank == 1) return Config::WinRewardList;
            if (rank == 2) return Config::SecondRewardList;
            if (rank == 3) return Config::ThirdRewardList;
            return {};
        };
        const auto standing =
            RaceRoomTable::Rebuild(d.rankList, std::move(scores), RacePayout::Self(), prize,
                                   {RaceDraws::RandomAvatarIndex, RaceDraws::RandomNickName});
        // If the player is not in the table, the last known place and score are kept.
        if (standing.found) {
            d.rank = standing.rank;
            d.score = standing.score;
        }
        save();
    }
    updateStatus();
}

// Pays at most once per race and returns the coins from the payout. A second call finds the flag
// raised and the table empty, so it returns 0, though it still resets and saves.
int VadEridLogic::AddMyRankRewardData() {
    auto& d = data();
    const auto* own = ownRow(d);
    int coins = 0;
    if (own && !d.gotReward && !own->rewardList.empty()) {
        VadEridRankRewardTrackEvent paid;
        coins = RacePayout::Pay(own->rewardList, own->rank, paid);
    }
    d.needPopStart = true;
    d.gotReward = true;
    // Marks the round as prepared, so the updateStatus below can offer another race without wiping
    // the state again.
    d.times = d.nextTimes;
    // Must come before clearRace, which destroys the row that own points to.
    if (own) d.lastRank = own->rank;
    lastScoreDic.clear();
    clearRace(d);
    save();
    updateStatus();
    return coins;
}

void VadEridLogic::refreshSelfNickNameAndAvatarIndex() {
    if (auto* own = ownRow(data())) RaceRoomTable::ShowProfile(*own, RacePayout::Self());
    save();
}

bool VadEridLogic::IsNeedToShowStart() const {
    return activity.status == GActivityStatus::Ready && data().needPopStart;
}

void VadEridLogic::ShowStart() {
    if (activity.status == GActivityStatus::Ready) UIHelp::Open("VadEridStartUI");
}

// needPopResult is not part of the saved data and is raised by Init, so an unsettled result can be
// offered again after a restart.
bool VadEridLogic::IsNeedToShow() const {
    if (GameUtils::GetLevelKind() == LevelKind::DC) return false;
    return activity.status == GActivityStatus::Result && needPopResult;
}

void VadEridLogic::Show() {
    if (activity.status == GActivityStatus::Result) UIHelp::Open("VadEridUI");
}

// Hands out the saved object itself, even from a const method; changes made through it need a save
// to last.
VadEridData& VadEridLogic::GetCurrentRankData() const {
    return data();
}

int VadEridLogic::getDurationLeftTime() const {
    // Rounds to the nearest second, by default halves to the even one: 12.5 gives 12 and 13.5
    // gives 14. The -1 of a state without a countdown comes through unchanged.
    return static_cast<int>(std::nearbyint(activity.leftTime));
}

}  // namespace Quorrel
