/*
 * Drives the race's status from the saved record and the clock, and banks the suns of won levels.
 * Windows arrive through initActivityInfoData, a join writes the race times, and updateStatus then
 * moves the status along from Ready through Go and Result to Finish or Over. Suns gather in
 * gameScore during a level, are added to the saved score after a win and go to the server, whose
 * reply rebuilds the saved table. The settlement sets gotReward, without which the status stays in
 * Result. Changes to the record are saved before the status is re-evaluated.
 */
#include "races/RedUzavLogic.h"

#include <cmath>
#include <exception>
#include <optional>
#include <string>

#include "engine/core/Log.h"
#include "events/RewardGrant.h"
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
using Config = GameConfig::RedUzavActivity;

namespace {

void trace(const std::string& method, const std::string& values) {
    engine::Log::info("<color=green>RedUzavLogic-->" + method + "</color> " + values);
}

float Seconds(const DateTime& from, const DateTime& to) {
    return static_cast<float>((to - from).TotalSeconds());
}

void save() {
    DataMng::Instance().OtherData.Save();
}

GActivityManagerLogic& coordinator() {
    return LogicMng::Instance().GActivityManagerLogic;
}

}  // namespace

RedUzavData& RedUzavLogic::data() {
    return DataMng::Instance().OtherData.redUzavData;
}

void RedUzavLogic::Init() {
    // A request still awaiting its reply compares its own copy with this counter, so a new run
    // makes it drop the reply.
    ++run;
    activity = GActivity(GActivityType::RedUzav, GActivityStatus::None);
    activity.addListener(this, [this] { updateStatus(); });
    activity.timeOverAction = [this] { updateStatus(); };
}

void RedUzavLogic::initActivityInfoData(const std::vector<ActivityInfo>* infoArray) {
    // The three entries are read by index below: the current window, the next one and the round
    // after it. A null or shorter list leaves the saved times as they are.
    if (!infoArray || infoArray->size() < 3) return;
    auto& d = data();
    const auto& w = *infoArray;
    d.startTime = DateTimeUtil::GetLocalDateTime(w[0].beginTime);
    d.endTime = DateTimeUtil::GetLocalDateTime(w[0].endTime);
    d.nextTimes = w[0].times;
    d.nStartTime = DateTimeUtil::GetLocalDateTime(w[1].beginTime);
    d.nEndTime = DateTimeUtil::GetLocalDateTime(w[1].endTime);
    d.nextTimes2 = w[1].times;
    d.nRoundStartTime = DateTimeUtil::GetLocalDateTime(w[2].beginTime);
    d.nRoundEndTime = DateTimeUtil::GetLocalDateTime(w[2].endTime);
    d.nextRoundTimes = w[2].times;
    trace("initActivityInfoData", std::to_string(d.nextTimes) + " " + d.startTime.ToRoundTripString() + " " +
                                      d.endTime.ToRoundTripString());
}

void RedUzavLogic::initActivityStatus() {
    // None means the status has not been worked out yet, so it is derived from scratch; otherwise
    // it only moves on from where it stands.
    if (activity.status == GActivityStatus::None)
        initStatus();
    else
        updateStatus();
}

void RedUzavLogic::initStatus() {
    coordinator().hasNextRedUzavVadErid = false;
    if (activity.status != GActivityStatus::None) return;
    const auto& d = data();
    const DateTime now = DateTimeUtil::Now();
    // An unsettled race comes before the window, so it survives both a restart and the window's
    // end. With a race from 10:00 to 12:00 and the time at 11:00, the status is Go with 3600
    // seconds left, even if the window closed at 10:30.
    if (!d.gotReward) {
        if (now > d.raceEndTime) {
            activity.updateStatus(GActivityStatus::Result, -1);
            return;
        }
        if (d.raceStartTime <= now && now < d.raceEndTime) {
            activity.updateStatus(GActivityStatus::Go, Seconds(now, d.raceEndTime));
            return;
        }
    }
    // Reached when the last race is settled or no unsettled race covers this moment; now the
    // window alone decides.
    if (d.startTime <= now && now <= d.endTime)
        activity.updateStatus(GActivityStatus::Ready, Seconds(now, d.endTime));
    else if (GActivity::WindowAhead(d.startTime, d.endTime, now))
        activity.updateStatus(GActivityStatus::NotReady, Seconds(now, d.startTime));
    else
        activity.updateStatus(GActivityStatus::Over, 0);
}

void RedUzavLogic::updateStatus() {
    auto& d = data();
    const DateTime now = DateTimeUtil::Now();
    const bool inWindow = d.startTime <= now && now <= d.endTime;
    const bool inRace = d.raceStartTime <= now && now <= d.raceEndTime;
    trace("updateStatus", std::to_string(int(activity.status)) + " " + now.ToRoundTripString() + " " +
                              d.startTime.ToRoundTripString() + " " + d.endTime.ToRoundTripString());
    // A case that finds nothing to change leaves both values alone, and set then passes the
    // current status and countdown on again.
    GActivityStatus status = activity.status;
    float seconds = activity.leftTime;
    // Ready unless the re-check finds Zir Oder holding the race slot.
    const auto waitOrOffer = [&](float left) {
        seconds = left;
        // The slot is asked for again at each evaluation, since the other race may have taken it.
        // Both outcomes count down to the window's end, but only an offer resets the activity
        // times and saves them.
        if (coordinator().refreshIsInVadErid()) {
            status = GActivityStatus::NotReady;
        } else {
            d.initSetActivityTimes();
            save();
            status = GActivityStatus::Ready;
        }
    };
    switch (activity.status) {
        case GActivityStatus::None:
            initStatus();
            return;
        case GActivityStatus::NotReady:
            // Being inside the window is not enough to become Ready; while the other race holds
            // the slot the status stays NotReady, now counting down to the window's end.
            if (inWindow) {
                seconds = Seconds(now, d.endTime);
                status =
                    coordinator().refreshIsInVadErid() ? GActivityStatus::NotReady : GActivityStatus::Ready;
            } else if (now > d.endTime) {
                status = GActivityStatus::Over, seconds = -1;
            }
            break;
        case GActivityStatus::Ready:
            // C2SJoin stores the race times while the status is Ready, and this test turns them
            // into Go. It comes before the window test, so a race that is already running is not
            // lost when the window closes.
            if (inRace)
                status = GActivityStatus::Go, seconds = Seconds(now, d.raceEndTime);
            else if (now > d.endTime)
                status = GActivityStatus::Over, seconds = -1;
            else
                waitOrOffer(Seconds(now, d.endTime));
            break;
        case GActivityStatus::Go:
            if (now > d.raceEndTime) status = GActivityStatus::Result, seconds = -1;
            break;
        case GActivityStatus::Result:
            // The result stays until AddMyRankRewardData has set gotReward, however long the
            // player takes.
            if (!d.gotReward) break;
            // A race that started within this window has used it up. With a window from 9:00 to
            // 18:00, a race begun at 10:00 and settled at 12:00, the status is Finish for the
            // remaining 21600 seconds; outside the window it is Over.
            if (d.raceStartTime >= d.startTime && now < d.endTime)
                status = GActivityStatus::Finish, seconds = Seconds(now, d.endTime);
            else
                status = GActivityStatus::Over, seconds = -1;
            break;
        case GActivityStatus::Finish:
            if (now >= d.endTime) status = GActivityStatus::Over, seconds = -1;
            break;
        case GActivityStatus::Over:
            if (!d.gotReward) {
                status = GActivityStatus::Result, seconds = -1;
            } else if (d.raceStartTime < d.startTime && inWindow) {
                coordinator().hasNextRedUzavVadErid = false;
                waitOrOffer(Seconds(now, d.endTime));
            } else if (GActivity::WindowAhead(d.startTime, d.endTime, now)) {
                coordinator().hasNextRedUzavVadErid = false;
                status = GActivityStatus::NotReady, seconds = Seconds(now, d.startTime);
            } else {
                // Leaves without calling set, which would ask the coordinator for the next time
                // again although the status was already Over.
                return;
            }
            break;
    }
    set(status, seconds);
}

void RedUzavLogic::set(GActivityStatus status, float seconds) {
    activity.updateStatus(status, seconds);
    if (status == GActivityStatus::Over)
        coordinator().nextRedUzavVadEridTime().detach("GActivityManagerLogic::nextRedUzavVadEridTime");
}

int RedUzavLogic::gameGetScore(int count) {
    // The multiplier is applied at once: 5 suns at a multiplier of 2 add 10 to gameScore, and 10
    // is returned.
    const int add = count * GameCtrl::Instance().activityScoreMulti;
    gameScore += add;
    return add;
}

void RedUzavLogic::UpdateGameScoreAdd() {
    if (DataMng::Instance().PlayerData.Level < Config::UnlockLevel) return;
    if (activity.status != GActivityStatus::Go) return;
    auto& d = data();
    // The gain is saved before the upload starts, so a failed request does not undo it. The upload
    // carries the total, not the gain: 40 saved suns and 10 new ones send 50. The gain moves to
    // gameScoreFromLevel for the panel, and gameScore is zeroed so that a second call adds
    // nothing.
    d.score += gameScore;
    save();
    gameScoreFromLevel = gameScore;
    gameScore = 0;
    C2SUpdateScore(d.score).detach("RedUzavLogic::C2SUpdateScore");
}

bool RedUzavLogic::checkLevelClearActive() const {
    return Config::IsActive() && GameCtrl::Instance().PlayingType == PuzzleType::Regular &&
           !data().needPopStart;
}

engine::Task<bool> RedUzavLogic::C2SJoin() {
    if (!Vastrel::Util::IsInternetReachable()) co_return false;
    // Taken before the await, because Init can start another run while the request is under way.
    const int asked = run;
    auto& player = DataMng::Instance().PlayerData;
    std::optional<JoinInfo> reply;
    try {
        reply = co_await GameNetwork::Instance().JoinRoom(player.Id(), player.Level);
    } catch (const std::exception& e) {
        trace("C2SJoin", e.what());
        co_return false;
    }
    // A stale, absent or refused reply ends here, before anything is saved or granted.
    if (asked != run || !reply || !reply->joined) co_return false;
    auto& d = data();
    // The race times must be in the record before updateStatus runs, since that is what it reads
    // to leave Ready for Go. They are also saved before the start reward is granted.
    d.initScoreDuration(DateTimeUtil::GetLocalDateTime(reply->beginTime),
                        DateTimeUtil::GetLocalDateTime(reply->endTime), DateTimeUtil::Now());
    save();
    RewardGrant::Grant(Config::StartReward);
    updateStatus();
    co_return true;
}

engine::Task<bool> RedUzavLogic::C2SUpdateScore(int score) {
    // False covers no connection, a thrown error, a missing reply and a reply to an earlier run;
    // in each case the saved table stays as it was.
    if (!Vastrel::Util::IsInternetReachable()) co_return false;
    const int asked = run;
    std::optional<std::vector<PlayerScore>> reply;
    try {
        reply = co_await GameNetwork::Instance().UpdateRoomScore(DataMng::Instance().PlayerData.Id(), score);
    } catch (const std::exception& e) {
        trace("C2SUpdateScore", e.what());
        co_return false;
    }
    if (asked != run || !reply) co_return false;
    UpdateRankList(std::move(*reply));
    co_return true;
}

engine::Task<bool> RedUzavLogic::C2SGetRankList() {
    if (!Vastrel::Util::IsInternetReachable()) co_return false;
    const int asked = run;
    std::optional<std::vector<PlayerScore>> reply;
    try {
        reply = co_await GameNetwork::Instance().GetRoomScore(DataMng::Instance().PlayerData.Id());
    } catch (const std::exception& e) {
        engine::Log::error("<color=green>RedUzavLogic-->C2SGetRankList</color> " + std::string(e.what()));
        co_return false;
    }
    if (asked != run || !reply) co_return false;
    UpdateRankList(std::move(*reply));
    co_return true;
}

void RedUzavLogic::UpdateRankList(std::vector<PlayerScore> scores) {
    if (scores.empty()) return;
    auto& d = data();
    const auto prize = [](int rank) -> std::vector<RewardData> {
        // Only first place carries a prize; the other rows get an empty list.
        return rank == 1 ? Config::WinRewardList : std::vector<RewardData>{};
    };
    const auto standing = RaceRoomTable::Rebuild(d.rankList, std::move(scores), RacePayout::Self(), prize,
                                                 {RaceDraws::RandomAvatarIndex, RaceDraws::RandomNickName});
    // The server's standing replaces the locally added score. If the player is not in the reply,
    // the former rank and score are kept.
    if (standing.found) {
        d.rank = standing.rank;
        d.score = standing.score;
    }
    save();
}

int RedUzavLogic::AddMyRankRewardData() {
    auto& d = data();
    int coins = 0;
    // Both conditions matter: other places get 0 coins, and a second call finds gotReward set and
    // pays nothing.
    if (d.rank == 1 && !d.gotReward) {
        RedUzavRankRewardTrackEvent paid;
        coins = RacePayout::Pay(Config::WinRewardList, d.rank, paid);
    }
    // The rank has to be read before clearRace, and gotReward has to be set before updateStatus,
    // which leaves Result only once it is true.
    d.gotReward = true;
    d.clearRace();
    save();
    updateStatus();
    return coins;
}

void RedUzavLogic::refreshSelfNickNameAndAvatarIndex() {
    const RaceSelf self = RacePayout::Self();
    // Changes just the player's own saved row, so a new name or avatar shows without waiting for a
    // server reply. Without such a row the table is unchanged.
    if (auto* own = RaceRoomTable::OwnRow(data().rankList, self.playerId))
        RaceRoomTable::ShowProfile(*own, self);
    save();
}

bool RedUzavLogic::IsNeedToShow() const {
    if (GameUtils::GetLevelKind() == LevelKind::DC) return false;
    // The start dialog clears needPopStart when it first shows in Ready, which ends the automatic
    // offer.
    return activity.status == GActivityStatus::Ready && data().needPopStart;
}

void RedUzavLogic::Show() {
    if (activity.status == GActivityStatus::Ready) UIHelp::Open("RedUzavStartUI");
}

bool RedUzavLogic::IsNeedResultToShow() const {
    if (GameUtils::GetLevelKind() == LevelKind::DC) return false;
    const auto& d = data();
    return activity.status == GActivityStatus::Result && d.needPopResult && !d.gotReward;
}

void RedUzavLogic::ShowResult() {
    if (activity.status == GActivityStatus::Result) UIHelp::Open("RedUzavUI");
}

RedUzavData& RedUzavLogic::GetCurrentRankData() const {
    return data();
}

int RedUzavLogic::getActivityLeftTime() const {
    // In the default rounding mode 2.5 seconds give 2 and 3.5 give 4.
    return static_cast<int>(std::nearbyint(activity.leftTime));
}

}  // namespace Quorrel
