/*
 * Fills a month box through the base widget, then adds the calendar screen's own two touches.
 */
#include "daily/DCRewardWidget.h"

#include "daily/DCCalendarUI.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"

namespace Quorrel {

ENGINE_COMPONENT(DCRewardWidget);

void DCRewardWidget::UpdateInfo(const DCRewardData& rewardData, Vastrel::DateTime d, int i) {
    TimeMode_DCRewardWidget::UpdateInfo(rewardData, d, i);
    if (StarNumTxt) StarNumTxt->node()->setActive(rewardData.status != DCRewardStatus::Claimed);
    // uiRoot is read when the action fires, not here, so it may be set after this call; while it
    // is null the report is dropped.
    rewardCanClickAction = [this](bool canClick) {
        if (uiRoot) uiRoot->setRewardsCanClick(canClick);
    };
}

}  // namespace Quorrel
