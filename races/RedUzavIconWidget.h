#pragma once

#include "races/RaceIconWidget.h"

namespace Quorrel {

/// Vud Udad's home button: no picture; in Ready it counts down the window's time.
class RedUzavIconWidget : public RaceIconWidget {
  public:
    ENGINE_COMPONENT_NAME(RedUzavIconWidget)

  protected:
    GActivity& race() const override;
    int savedRank() const override;
    int secondsLeft() const override;
    const char* owner() const override { return "RedUzavIconWidget"; }
    const char* roomUI() const override { return "RedUzavUI"; }
    const char* startUI() const override { return "RedUzavStartUI"; }
    bool hasPicture() const override { return false; }
};

}  // namespace Quorrel
