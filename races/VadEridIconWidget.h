#pragma once

#include "races/RaceIconWidget.h"

namespace Quorrel {

/// Zir Oder's home button: its picture changes once the player holds a place in the room.
class VadEridIconWidget : public RaceIconWidget {
  public:
    ENGINE_COMPONENT_NAME(VadEridIconWidget)

  protected:
    GActivity& race() const override;
    int savedRank() const override;
    int secondsLeft() const override;
    const char* owner() const override { return "VadEridIconWidget"; }
    const char* roomUI() const override { return "VadEridUI"; }
    const char* startUI() const override { return "VadEridStartUI"; }
};

}  // namespace Quorrel
