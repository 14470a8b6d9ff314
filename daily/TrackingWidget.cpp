#include "daily/TrackingWidget.h"

#include "engine/scene/Node.h"
#include "foundation/data/DataMng.h"
#include "ui/HomeServices.h"

namespace Quorrel {

ENGINE_COMPONENT(TrackingWidget);

void TrackingWidget::refreshView() {
    node()->setActive(HomeServices::isShowTrackingWidget() && DataMng::Instance().PlayerData.HasPopTracking);
}

}  // namespace Quorrel
