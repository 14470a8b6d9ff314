#pragma once

#include "daily/TimeMode_DCRewardWidget.h"

namespace Quorrel {

class DCCalendarUI;

/// A month box of the calendar screen: the page's box reporting to its screen, with the
/// threshold hidden once the box is claimed.
class DCRewardWidget : public TimeMode_DCRewardWidget {
  public:
    ENGINE_COMPONENT_NAME(DCRewardWidget)

    void UpdateInfo(const DCRewardData& rewardData, Vastrel::DateTime date, int idx) override;

    DCCalendarUI* uiRoot = nullptr;
};

}  // namespace Quorrel
