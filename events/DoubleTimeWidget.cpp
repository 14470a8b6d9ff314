#include "events/DoubleTimeWidget.h"

#include "engine/scene/Node.h"
#include "foundation/data/DataMng.h"

namespace Quorrel {

ENGINE_COMPONENT(DoubleTimeWidget);

void DoubleTimeWidget::initView() {
    node()->setActive(DataMng::Instance().OtherData.isDoubleScore());
}

void DoubleTimeWidget::hideView() {
    node()->setActive(false);
}

}  // namespace Quorrel
