#include "events/RankLogic.h"

#include "foundation/core/CallSpy.h"

namespace Quorrel {

void RankLogic::Init() {
    activity = GActivity(GActivityType::Rank, Control.status);
    leftTime = 0;
}

void RankLogic::AddRankScore(int /*score*/) {
    Vastrel::CallSpy::Record("RankLogic::AddRankScore");
}

}  // namespace Quorrel
