#pragma once

#include "ui/PopUpUI.h"

namespace Quorrel {

/// A test's descriptor for a pop-up kind, handed to the queue through PopUpUI's test seam: due
/// while the test says so, and showing it opens the kind's screen by name.
class TestPopUp : public PopUpUI {
  public:
    explicit TestPopUp(PopUpUIType type) : PopUpUI(type) {}
    bool IsNeedToShow() override;
    void Show() override;

    /// From now on `type` answers `due` at every ask and, showing, opens its screen unless
    /// `opensScreen` is false; reset with PopUpUI::ResetForTest.
    static void Script(PopUpUIType type, bool due, bool opensScreen = true);
    /// How often the queue showed `type` since it was scripted.
    static int Shown(PopUpUIType type);
};

}  // namespace Quorrel
