#include "events/RankLogic.h"

namespace Quorrel {

void RankLogic::Init() {
    activity = GActivity(GActivityType::Rank, Control.status);
    leftTime = 0;
}

void RankLogic::AddRankScore(int /*score*/) {}

}  // namespace Quorrel
