#pragma once

#include "engine/scene/Object.h"
#include "monetization/CashBarType.h"
#include "ui/UIName.h"
#include "ui/UIOpenEventParams.h"

namespace engine {
class Node;
}

namespace Quorrel {

/// One coin flight: how many coins join the shown count (or the wallet's count outright), the
/// bar that takes them, and where the coins start.
class FlyCashOpenEventParams : public UIOpenEventParams {
  public:
    FlyCashOpenEventParams() : UIOpenEventParams(std::string(UIName::FlyCashUI)) {}

    int CashNum = 0;
    bool IsForceUpdate = false;
    CashBarType Type = CashBarType::WithPlusButton;
    engine::Ref<engine::Node> StartPoint;
    int FlyCount = 0;
};

}  // namespace Quorrel
