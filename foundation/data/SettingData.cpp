/*
 * Changes the notification switch and reports each real change, staying silent while the record is
 * being read.
 */
#include "foundation/data/SettingData.h"

#include "foundation/analytics/AppTrackEvents.h"

namespace Quorrel {

void SettingData::SetNotification(bool value) {
    if (value == notification) return;
    notification = value;
    if (IsLoading()) return;
    SetNotificationTrackEvent e;
    e.IsNotification = value;
    e.Trigger();
}

}  // namespace Quorrel
