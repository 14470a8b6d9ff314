#include "monetization/PiggyBankWidget.h"

#include "engine/scene/Node.h"
#include "foundation/data/DataMng.h"

namespace Quorrel {

ENGINE_COMPONENT(PiggyBankWidget);

void PiggyBankWidget::refreshWidgetState() {
    const auto& player = DataMng::Instance().PlayerData;
    node()->setActive(!player.hasGotPiggyBank && HasPiggyBank && player.Level > piggyBankLevelLimit);
}

}  // namespace Quorrel
