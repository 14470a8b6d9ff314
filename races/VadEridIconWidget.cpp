/*
 * Feeds the shared race icon from VadEridLogic: the activity, the saved place and the rounded
 * seconds left, read afresh on each call.
 */
#include "races/VadEridIconWidget.h"

#include "foundation/registry/LogicMng.h"
#include "races/VadEridData.h"

namespace Quorrel {

ENGINE_COMPONENT(VadEridIconWidget);

GActivity& VadEridIconWidget::race() const {
    return LogicMng::Instance().VadEridLogic.activity;
}

int VadEridIconWidget::savedRank() const {
    return LogicMng::Instance().VadEridLogic.GetCurrentRankData().rank;
}

int VadEridIconWidget::secondsLeft() const {
    return LogicMng::Instance().VadEridLogic.getDurationLeftTime();
}

}  // namespace Quorrel
