/*
 * Both conditions are read only when refreshView is called, so the node keeps its last visibility
 * until the next call.
 */
#include "daily/TrackingWidget.h"

#include "engine/scene/Node.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"

namespace Quorrel {

ENGINE_COMPONENT(TrackingWidget);

void TrackingWidget::refreshView() {
    node()->setActive(LogicMng::Instance().AllowTrackingLogic.isShowWidget() &&
                      DataMng::Instance().PlayerData.HasPopTracking);
}

}  // namespace Quorrel
