#pragma once

#include "events/ActivityInfo.h"

namespace Quorrel {

/// The current window of a live event and the one that follows it.
class BothActivitiesInfo {
  public:
    ActivityInfo currentActivity;
    ActivityInfo nextActivity;

    template <class V>
    void jsonFields(V& v) {
        v.field("currentActivity", currentActivity);
        v.field("nextActivity", nextActivity);
    }
};

}  // namespace Quorrel
