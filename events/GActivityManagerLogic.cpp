#include "events/GActivityManagerLogic.h"

#include <exception>
#include <string>

#include "engine/core/Log.h"
#include "foundation/core/Util.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "online/GameNetwork.h"

namespace Quorrel {

namespace {

const char* const kTrace = "<color=green>GActivityManagerLogic-->C2SActivityInfo</color> ";

}  // namespace

void GActivityManagerLogic::Init() {
    ++run;
    isInited = false;
    activityNetworkDic.clear();
    activityInitedDic.clear();
    InitActivityInfo().detach("GActivityManagerLogic::InitActivityInfo");
}

engine::Task<void> GActivityManagerLogic::InitActivityInfo() {
    for (auto type : {GActivityType::CoffeeTime, GActivityType::CakeMadness}) {
        if (!checkActivityInfoInited(type))
            C2SActivityInfo(type).detach("GActivityManagerLogic::C2SActivityInfo");
    }
    if (!isInited) {
        const int asked = run;
        const bool got = co_await C2SVadEridInfo();
        if (asked == run) isInited = got;
    }
}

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

engine::Task<bool> GActivityManagerLogic::C2SActivityInfo(GActivityType activityType) {
    engine::Log::info(std::string(kTrace) + std::to_string(int(activityType)));
    if (!Vastrel::Util::IsInternetReachable()) co_return false;
    const bool inFlight = checkActivityInfoNetwork(activityType);
    engine::Log::info(std::string(kTrace) + (inFlight ? "True" : "False"));
    if (inFlight) co_return false;
    const int asked = run;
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
    if (result) activityInitedDic[activityType] = true;
    activityNetworkDic[activityType] = false;
    co_return result;
}

engine::Task<bool> GActivityManagerLogic::C2SDozodaZudoInfo() {
    engine::Log::info("<color=green>GActivityManagerLogic-->C2SDozodaZudoInfo</color> ");
    if (DataMng::Instance().PlayerData.Level <= 40) co_return false;
    const int asked = run;
    auto reply = co_await GameNetwork::Instance().GetBothDozodaZudoInfo();
    if (!reply || asked != run) co_return false;
    LogicMng::Instance().GoldenLogic.initActivityInfo(&reply->currentActivity, &reply->nextActivity);
    co_return true;
}

engine::Task<bool> GActivityManagerLogic::C2SVadEridInfo() {
    co_return false;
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
            return logics.GoldenLogic.activity.type == activityType &&
                   logics.GoldenLogic.activity.isRunning();
        default:
            return false;
    }
}

}  // namespace Quorrel
