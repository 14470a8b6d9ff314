#pragma once

#include <vector>

#include "races/RaceStartUI.h"

namespace Quorrel {

/// The Zir Oder start dialog "VadEridStartUI": the invitation (by the place of the player's
/// last race in this window), the rule with the target and the time left; start joins a room
/// and hands over to the room window.
class VadEridStartUI : public RaceStartUI {
  public:
    ENGINE_COMPONENT_NAME(VadEridStartUI)

    std::vector<engine::Text*> desArray;
    engine::Text* levelDes = nullptr;

    void initView() override;
    /// Runs the opener's callback; closes only while the dialog is still on the screen stack.
    void closeUI() override;

    void OnCreate() override;

  protected:
    GActivity& race() const override;
    int secondsLeft() const override;
    const char* owner() const override { return "VadEridStartUI"; }
    engine::Task<bool> join() override;
    void onJoined() override;
};

}  // namespace Quorrel
