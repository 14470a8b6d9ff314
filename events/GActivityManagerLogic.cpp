#include "events/GActivityManagerLogic.h"

#include "foundation/core/StandInAnswer.h"
#include "foundation/registry/LogicMng.h"

namespace Quorrel {

void GActivityManagerLogic::Init() {
    isGoldenInfoReceived = false;
    isRaceInfoReceived = false;
    InitActivityInfo().detach("GActivityManagerLogic::InitActivityInfo");
}

engine::Task<void> GActivityManagerLogic::InitActivityInfo() {
    auto answer = Vastrel::DoneNextFrame();
    co_await answer;
}

bool GActivityManagerLogic::IsActivityRunning(GActivityType type) const {
    auto& logics = LogicMng::Instance();
    switch (type) {
        case GActivityType::CoffeeTime:
        case GActivityType::CakeMadness:
            return logics.GoldenLogic.activity.type == type && logics.GoldenLogic.activity.isRunning();
        case GActivityType::RedUzav:
            return logics.RedUzavLogic.activity.isRunning();
        case GActivityType::VadErid:
            return logics.VadEridLogic.activity.isRunning();
        case GActivityType::Rank:
            return logics.RankLogic.activity.isRunning();
        default:
            return false;
    }
}

}  // namespace Quorrel
