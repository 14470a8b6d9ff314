#pragma once

#include <functional>

namespace Quorrel {

/// What the home and lives screens ask of services that are not in the game yet: the level
/// controller's life refill and level start, the menu, and the tracking windows. Each entry
/// holds the least behaviour the screens need; tests replace entries to script an outcome
/// (`Reset` restores them), and the services themselves take the entries over as they arrive.
class HomeServices {
  public:
    /// Coins per life when the lives are bought back: a refill costs this × the maximum lives.
    static constexpr int ExchangePerLifeCash = 25;

    // The level controller (the kind of level it runs or ran last is GameCtrl's PlayingType).
    /// Starts the player's next regular level (GameCtrl::startOvalo).
    static inline std::function<void(bool)> startOvalo;
    /// The coins cover a full refill of the lives.
    static bool checkCanExchangeFullLife();
    /// Takes the refill's coins and fills the lives (check, then apply); false, changing
    /// nothing, when the coins fall short.
    static bool exchangeFullLife();
    static void rvAddLife();

    // The menu.
    static inline std::function<void()> OpenMenuFromHome;

    // The tracking-permission windows.
    /// Opens the tracking reward window, which runs `okAction` once when its OK has been handled.
    static inline std::function<void(std::function<void()> okAction)> showTrackReward;
    /// Opens the tracking pre-prompt with its two actions.
    static inline std::function<void(std::function<void()> okAction, std::function<void()> closeAction)>
        openAllowTracking;

    /// Every entry back to its least form.
    static void Reset();
};

}  // namespace Quorrel
