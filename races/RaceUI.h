#pragma once

#include <functional>
#include <utility>

#include "ui/BaseUI.h"

namespace Quorrel {

/// A race screen whose opener asks to hear when it closes: the home button and the level-clear
/// panel redraw, the start dialog chains. The callback runs once, then is cleared.
class RaceUI : public Vastrel::UI::BaseUI {
  public:
    std::function<void()> closeAction;

  protected:
    void runCloseAction() {
        if (!closeAction) return;
        auto action = std::move(closeAction);
        closeAction = nullptr;
        action();
    }
};

}  // namespace Quorrel
