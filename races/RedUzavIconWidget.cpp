/*
 * Supplies the shared race icon with the activity, saved rank and remaining time, all read from
 * RedUzavLogic on each call, so nothing is cached here.
 */
#include "races/RedUzavIconWidget.h"

#include "foundation/registry/LogicMng.h"
#include "races/RedUzavData.h"

namespace Quorrel {

ENGINE_COMPONENT(RedUzavIconWidget);

GActivity& RedUzavIconWidget::race() const {
    return LogicMng::Instance().RedUzavLogic.activity;
}

int RedUzavIconWidget::savedRank() const {
    return LogicMng::Instance().RedUzavLogic.GetCurrentRankData().rank;
}

int RedUzavIconWidget::secondsLeft() const {
    const auto& logic = LogicMng::Instance().RedUzavLogic;
    // Outside Ready, the time comes from getDurationLeftTime, whatever the status.
    return logic.activity.status == GActivityStatus::Ready ? logic.getActivityLeftTime()
                                                           : logic.getDurationLeftTime();
}

}  // namespace Quorrel
