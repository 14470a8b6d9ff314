#pragma once

#include <functional>

#include "engine/core/Task.h"

namespace engine {
class Node;
}

namespace Quorrel {

/// What the home and lives screens ask of the level controller, the pop-up queue, the ad
/// logic, the shop, the menu and the tracking, update-reward and cross-promotion features,
/// none of which is in the game yet. Each entry holds the least behaviour the screens need;
/// tests replace entries to script an outcome (`Reset` restores them), and the services
/// themselves take the entries over as they arrive.
class HomeServices {
  public:
    /// The shop's opening sources the lives screen uses.
    static constexpr int OpenShopUIFromEnergy = 11;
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

    // The pop-up queue.
    /// One home-screen pass; the least form has nothing to show and completes at once.
    static inline std::function<engine::Task<void>()> PopUpMainOrder;

    // The ad logic.
    static inline std::function<bool()> IsRVAvailable;
    /// Shows a rewarded video for a life; true when the reward was earned.
    static inline std::function<engine::Task<bool>()> ShowRewardedLife;

    // The shop and the menu.
    /// Which shop list the shop shows: 0 the short list, 1 the full list.
    static inline int NowShowListType = 0;
    static inline std::function<void(int from, int listType)> OpenShopUIFromWithListType;
    static inline std::function<void()> OpenMenuFromHome;

    // The tracking-permission feature.
    static inline std::function<bool()> isShowTrackingWidget;
    static inline std::function<bool()> checkPopAllowTracking;
    static inline std::function<bool()> checkPopAllowTrackingReward;
    /// Opens the tracking reward window, which runs `okAction` once when its OK has been handled.
    static inline std::function<void(std::function<void()> okAction)> showTrackReward;
    /// Opens the tracking pre-prompt with its two actions.
    static inline std::function<void(std::function<void()> okAction, std::function<void()> closeAction)>
        openAllowTracking;

    // The update reward and the cross-promotion block.
    static inline std::function<bool()> UpdateAppRewardShowIfNeeded;
    static inline std::function<int()> MainBlockStartLevel;
    /// Fills the home page's block; true when filled or when no promotion qualifies.
    static inline std::function<bool(engine::Node* block)> LoadMainUIAd;

    /// Every entry back to its least form.
    static void Reset();
};

}  // namespace Quorrel
