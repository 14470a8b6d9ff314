/*
 * Fetches event windows over the network and passes them on: the collect event's to GoldenLogic,
 * those of the two races to RedUzavLogic and VadEridLogic. The races share one slot, and
 * isInVadErid tells which of them holds it; only the holder's status is started or updated here.
 * Init() begins a run and launches the requests. Each request coroutine remembers run before it
 * waits and compares it afterwards, so a late reply from an earlier run changes no flag and starts
 * no event.
 */
#include "events/GActivityManagerLogic.h"

#include <exception>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "online/GameNetwork.h"
#include "races/RaceSchedule.h"

namespace Quorrel {

namespace {

const char* const kTrace = "<color=green>GActivityManagerLogic-->C2SActivityInfo</color> ";
const char* const kRaceTrace = "<color=green>GActivityManagerLogic-->C2SVadEridInfo</color> ";

}  // namespace

void GActivityManagerLogic::Init() {
    // Raised first, so that requests still waiting find a different number when they resume and
    // leave the state reset below alone.
    ++run;
    isInited = false;
    // The schedule is asked for and decided anew; a request of the run before no longer counts.
    isActivityNetwork = false;
    isInVadErid = false;
    hasNextRedUzavVadErid = false;
    activityNetworkDic.clear();
    activityInitedDic.clear();
    InitActivityInfo().detach("GActivityManagerLogic::InitActivityInfo");
}

engine::Task<void> GActivityManagerLogic::InitActivityInfo() {
    for (auto type : {GActivityType::CoffeeTime, GActivityType::CakeMadness}) {
        // Both themes share one request: while one is in flight the other gets false from
        // C2SActivityInfo(), and once either has arrived neither is asked for again here.
        if (!checkActivityInfoInited(type))
            C2SActivityInfo(type).detach("GActivityManagerLogic::C2SActivityInfo");
    }
    if (!isInited) {
        const int asked = run;
        const bool got = co_await C2SVadEridInfo();
        // C2SVadEridInfo() also returns false for a superseded run, and storing that would
        // overwrite the result of the newer one.
        if (asked == run) isInited = got;
    }
}

// The lookup inserts false for a kind not seen before, so such a kind reads as not received; this
// is also why the method cannot be const.
bool GActivityManagerLogic::getActivityInfoInited(GActivityType type) {
    return activityInitedDic[type];
}

bool GActivityManagerLogic::getActivityInfoNetwork(GActivityType type) {
    return activityNetworkDic[type];
}

bool GActivityManagerLogic::checkActivityInfoInited(GActivityType type) {
    if (!isCollect(type)) return getActivityInfoInited(type);
    return getActivityInfoInited(GActivityType::CoffeeTime) ||
           getActivityInfoInited(GActivityType::CakeMadness);
}

bool GActivityManagerLogic::checkActivityInfoNetwork(GActivityType type) {
    if (!isCollect(type)) return getActivityInfoNetwork(type);
    return getActivityInfoNetwork(GActivityType::CoffeeTime) ||
           getActivityInfoNetwork(GActivityType::CakeMadness);
}

// Guards a request with the in-flight flag and turns failure, offline state and exceptions into
// false. Only the collect themes have a request here; for another kind result stays false and the
// kind is not marked as received.
engine::Task<bool> GActivityManagerLogic::C2SActivityInfo(GActivityType activityType) {
    engine::Log::info(std::string(kTrace) + std::to_string(int(activityType)));
    if (!Vastrel::Util::IsInternetReachable()) co_return false;
    const bool inFlight = checkActivityInfoNetwork(activityType);
    engine::Log::info(std::string(kTrace) + (inFlight ? "True" : "False"));
    if (inFlight) co_return false;
    const int asked = run;
    // Set before the wait, or a second call during it would pass the check above and send the
    // request twice.
    activityNetworkDic[activityType] = true;
    bool result = false;
    try {
        if (isCollect(activityType)) result = co_await C2SDozodaZudoInfo();
    } catch (const std::exception& e) {
        engine::Log::warning(std::string(kTrace) + e.what());
        result = false;
    }
    // A new run emptied the maps meanwhile; its own request keeps them.
    if (asked != run) co_return false;
    // The received mark is set only on success, while the in-flight flag is cleared either way, so
    // a failed kind can be asked for again.
    if (result) activityInitedDic[activityType] = true;
    activityNetworkDic[activityType] = false;
    co_return result;
}

engine::Task<bool> GActivityManagerLogic::C2SDozodaZudoInfo() {
    engine::Log::info("<color=green>GActivityManagerLogic-->C2SDozodaZudoInfo</color> ");
    if (DataMng::Instance().PlayerData.Level <= 40) co_return false;
    const int asked = run;
    auto reply = co_await GameNetwork::Instance().GetBothDozodaZudoInfo();
    // Checked before the hand-over: GoldenLogic must not have its windows replaced by a reply to
    // an earlier run.
    if (!reply || asked != run) co_return false;
    LogicMng::Instance().GoldenLogic.initActivityInfo(&reply->currentActivity, &reply->nextActivity);
    co_return true;
}

engine::Task<bool> GActivityManagerLogic::C2SVadEridInfo() {
    if (!Vastrel::Util::IsInternetReachable()) co_return false;
    auto& player = DataMng::Instance().PlayerData;
    // A race is wanted when the player's level reaches its unlock level and its config is active.
    // With neither wanted no request is sent and the result is false, as it is when a request is
    // already running.
    const bool redUzavWanted =
        player.Level >= GameConfig::RedUzavActivity::UnlockLevel && GameConfig::RedUzavActivity::IsActive();
    const bool vadEridWanted =
        player.Level >= GameConfig::VadEridActivity::UnlockLevel && GameConfig::VadEridActivity::IsActive();
    engine::Log::info(std::string(kRaceTrace) + (redUzavWanted ? "True " : "False ") +
                      (vadEridWanted ? "True" : "False"));
    if (!redUzavWanted && !vadEridWanted) co_return false;
    if (isActivityNetwork) co_return false;
    isActivityNetwork = true;
    const int asked = run;
    auto& logics = LogicMng::Instance();
    try {
        std::optional<std::vector<ActivityInfo>> redUzav;
        if (redUzavWanted) {
            redUzav = co_await GameNetwork::Instance().GetMoreRedUzavInfo(player.Id());
            // A superseded run returns without clearing isActivityNetwork: Init() has reset it,
            // and the newer request may have set it for itself.
            if (asked != run) co_return false;
            if (!redUzav || redUzav->size() < 3) {
                isActivityNetwork = false;
                co_return false;
            }
            logics.RedUzavLogic.initActivityInfoData(&*redUzav);
        }
        if (vadEridWanted) {
            const auto vadErid = co_await GameNetwork::Instance().GetBothVadEridInfo();
            if (asked != run) co_return false;
            if (!vadErid) {
                isActivityNetwork = false;
                co_return false;
            }
            logics.VadEridLogic.initActivityInfoData(&vadErid->currentActivity, &vadErid->nextActivity);
            // Alone, this race takes the slot. When both are wanted, RaceSchedule weighs their
            // first windows, the saved round times and whether the reward was taken.
            isInVadErid = true;
            if (redUzavWanted) {
                const auto& z = DataMng::Instance().OtherData.vadEridData;
                const auto& r = DataMng::Instance().OtherData.redUzavData;
                const RaceWindow s{Vastrel::DateTimeUtil::GetLocalDateTime((*redUzav)[0].beginTime),
                                   Vastrel::DateTimeUtil::GetLocalDateTime((*redUzav)[0].endTime)};
                const RaceWindow k{
                    Vastrel::DateTimeUtil::GetLocalDateTime(vadErid->currentActivity.beginTime),
                    Vastrel::DateTimeUtil::GetLocalDateTime(vadErid->currentActivity.endTime)};
                isInVadErid =
                    RaceSchedule::HoldsAfterFetch(s, k, z.activeTime, {r.roundStartTime, r.roundEndTime},
                                                  Vastrel::DateTimeUtil::Now(), !z.gotReward);
            }
        }
    } catch (const std::exception& e) {
        engine::Log::warning(std::string(kRaceTrace) + e.what());
        if (asked == run) isActivityNetwork = false;
        co_return false;
    }
    engine::Log::info("<color=green>GActivityManagerLogic-->C2SVadEridInfo isInVadErid</color> " +
                      std::string(isInVadErid ? "True" : "False"));
    if (isInVadErid)
        logics.VadEridLogic.initActivityStatus();
    else
        logics.RedUzavLogic.initActivityStatus();
    isActivityNetwork = false;
    co_return true;
}

engine::Task<void> GActivityManagerLogic::nextRedUzavVadEridTime() {
    engine::Log::info("<color=green>GActivityManagerLogic-->nextRedUzavVadEridTime</color> " +
                      std::string(hasNextRedUzavVadErid ? "True" : "False"));
    if (hasNextRedUzavVadErid) co_return;
    // Set before the wait below, so a second call returns at once until the flag is cleared.
    hasNextRedUzavVadErid = true;
    const auto now = Vastrel::DateTimeUtil::Now();
    auto& other = DataMng::Instance().OtherData;
    RaceSchedule::MoveVadErid(other.vadEridData, now);
    RaceSchedule::MoveRedUzav(other.redUzavData, now);
    const bool redUzavWanted =
        DataMng::Instance().PlayerData.Level >= GameConfig::RedUzavActivity::UnlockLevel &&
        GameConfig::RedUzavActivity::IsActive();
    // An empty result means the moved windows do not settle the holder, and a full fetch decides
    // instead; otherwise the stored windows are enough and no request is sent.
    const auto holds = RaceSchedule::HoldsAfterMove({other.vadEridData.startTime, other.vadEridData.endTime},
                                                    {other.redUzavData.startTime, other.redUzavData.endTime},
                                                    now, redUzavWanted);
    if (!holds) {
        co_await C2SVadEridInfo();
        co_return;
    }
    isInVadErid = *holds;
    auto& logics = LogicMng::Instance();
    if (isInVadErid)
        logics.VadEridLogic.updateStatus();
    else
        logics.RedUzavLogic.updateStatus();
}

// Works from the saved windows alone, without a request. The current holder goes in as the last
// argument, so the answer builds on what was decided before.
bool GActivityManagerLogic::refreshIsInVadErid() {
    const auto& other = DataMng::Instance().OtherData;
    const RaceWindow s{other.redUzavData.startTime, other.redUzavData.endTime};
    const RaceWindow k{other.vadEridData.startTime, other.vadEridData.endTime};
    engine::Log::info("<color=green>GActivityManagerLogic-->C2SVadEridInfo refresh</color> " +
                      s.start.ToRoundTripString() + " " + s.end.ToRoundTripString() + " " +
                      k.start.ToRoundTripString() + " " + k.end.ToRoundTripString() + " " +
                      other.vadEridData.activeTime.ToRoundTripString());
    isInVadErid = RaceSchedule::HoldsOnRefresh(s, k, other.vadEridData.activeTime, isInVadErid);
    return isInVadErid;
}

bool GActivityManagerLogic::getActivityActiveByType(GActivityType activityType) const {
    auto& logics = LogicMng::Instance();
    switch (activityType) {
        case GActivityType::Rank:
            return logics.RankLogic.IsStatusGo();
        case GActivityType::RedUzav:
            return logics.RedUzavLogic.activity.isRunning();
        case GActivityType::VadErid:
            return logics.VadEridLogic.activity.isRunning();
        case GActivityType::CoffeeTime:
        case GActivityType::CakeMadness:
            // Both themes share one activity object, so its type must match too: while CakeMadness
            // runs, asking for CoffeeTime gives false.
            return logics.GoldenLogic.activity.type == activityType &&
                   logics.GoldenLogic.activity.isRunning();
        default:
            return false;
    }
}

}  // namespace Quorrel
