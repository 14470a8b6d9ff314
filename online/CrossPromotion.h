#pragma once

#include "engine/core/Task.h"
#include "engine/scene/Node.h"
#include "online/BlockAdWidget.h"
#include "online/CrossPromotionConfig.h"

namespace Quorrel {

/// The cross-promotion client: promotions of the maker's other games on the home and
/// level-clear screens. Until the promotion server is reached it has nothing to show, which is
/// what every question answers here; the server exchange itself is not built yet.
class CrossPromotion {
  public:
    /// What tests script: whether the server information arrives.
    struct Controls {
        bool serverInfoArrives = false;
    };
    static Controls Control;

    static CrossPromotion& Instance();

    /// Once per start: keeps the configuration.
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

inline CrossPromotion::Controls CrossPromotion::Control{};

}  // namespace Quorrel
