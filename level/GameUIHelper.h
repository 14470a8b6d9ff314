#pragma once

namespace Vastrel::UI {
class BaseUI;
}

namespace Quorrel {

/// Finds the in-game screen for the logic that acts on it from outside.
class GameUIHelper {
  public:
    /// The open "GameUI" screen, or null.
    static Vastrel::UI::BaseUI* GetGameUI();
};

}  // namespace Quorrel
