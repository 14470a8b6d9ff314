#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"

namespace Quorrel {

/// The piggy-bank button: shown while the bank is on offer to this player (not bought, the
/// feature on, past its level).
class PiggyBankWidget : public engine::Component {
  public:
    ENGINE_COMPONENT_NAME(PiggyBankWidget)

    /// The piggy bank is on offer above this level.
    static constexpr int piggyBankLevelLimit = 6;
    static constexpr bool HasPiggyBank = true;

    /// Collecting mode, set by the level-clear screen and cleared by the home page.
    bool isCollect = false;
    std::function<void()> collectedAction;

    void refreshWidgetState();
};

}  // namespace Quorrel
