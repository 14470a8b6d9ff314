#pragma once

namespace Quorrel {

/// The game's screen helpers: the restore-purchases flow and the network check, both reported
/// to the player by a prompt.
class UIUtil2 {
  public:
    /// The restore-purchases flow of the menu and the shop; runs on by itself, not awaited.
    static void OnRestore();
    /// True when the network is reachable; otherwise prompts the player to connect.
    static bool checkInternetReachable();
};

}  // namespace Quorrel
