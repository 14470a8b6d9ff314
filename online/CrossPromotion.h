#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "online/BlockAdWidget.h"
#include "online/CrossPromotionConfig.h"

namespace Quorrel {

/// The cross-promotion client: promotions of the maker's other games on the home and
/// level-clear screens, from what the promotion server sends. Without promotions from the
/// server it has nothing to show.
class CrossPromotion {
  public:
    static CrossPromotion& Instance();

    /// Once per start: keeps the configuration and tells the server who asks.
    void Init(CrossPromotionConfig config);
    /// Asks the server for its information (not awaited by the start). When it arrives,
    /// raises "CrossPromotionUpdateServerInfoFinished".
    engine::Task<void> UpdateServerInfo();
    /// True when the block is filled or no promotion qualifies; false while the server
    /// information has not arrived (nothing changes).
    bool LoadMainUIAd(BlockAdWidget* blockAd);
    bool CanShowClearUIAds();
    /// False before the promotions were fetched.
    bool LoadClearUIAds(engine::Node* bar);

    CrossPromotionConfig config;
    bool isServerInfoReady = false;

    /// Back to a fresh process (tests).
    static void ResetForTest();

  private:
    CrossPromotion() = default;
};

}  // namespace Quorrel
