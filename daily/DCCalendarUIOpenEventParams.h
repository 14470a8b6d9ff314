#pragma once

#include "foundation/clock/DateTime.h"
#include "ui/UIOpenEventParams.h"

namespace Quorrel {

/// Opens "DCCalendarUI" on a day, with or without the solved animation of its button.
class DCCalendarUIOpenEventParams : public UIOpenEventParams {
  public:
    DCCalendarUIOpenEventParams() : UIOpenEventParams("DCCalendarUI") {}

    Vastrel::DateTime Date;
    bool IsPlaySolvedAnim = false;
};

}  // namespace Quorrel
