#pragma once

#include <functional>

#include "engine/core/Task.h"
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

    /// The counter's coins as shown; the level-clear screen counts it up to the bank.
    int shownCash = 0;
    /// The button answers taps; the level-clear screen holds it until its sequence is over.
    bool interactable = true;

    void refreshWidgetState();
    /// The bank has reached the buy limit, so its window is due after the count.
    bool needPiggyBankShow() const;
    /// While collecting, the counter shows the bank before the last level's gain.
    void setOldCashBarText();
    /// Counts the counter up to the bank and clears the level's gain, then runs
    /// `collectedAction`. The bank's window is not in the game yet, so it never waits for one.
    engine::Task<void> piggyBankCollect();
};

}  // namespace Quorrel
