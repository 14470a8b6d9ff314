#include "online/CrossPromotion.h"

#include "foundation/analytics/CrossPromotionTrackEvents.h"
#include "sdk/crosspromo/PromotionServer.h"

namespace Quorrel {

CrossPromotion& CrossPromotion::Instance() {
    static CrossPromotion instance;
    return instance;
}

void CrossPromotion::ResetForTest() {
    Instance() = CrossPromotion();
}

void CrossPromotion::Init(CrossPromotionConfig c) {
    config = std::move(c);
    sdk::PromotionServer::current().init(config.UserId, config.App);
}

engine::Task<void> CrossPromotion::UpdateServerInfo() {
    auto fetch = sdk::PromotionServer::current().fetchServerInfo();
    const bool arrived = co_await fetch;
    if (!arrived) co_return;
    isServerInfoReady = true;
    Vastrel::CrossPromotionUpdateServerInfoFinishedTrackEvent e;
    e.Trigger();
}

bool CrossPromotion::LoadMainUIAd(BlockAdWidget* /*blockAd*/) {
    // Once the server has answered and no promotion qualifies, the block stays empty for good.
    return isServerInfoReady;
}

bool CrossPromotion::CanShowClearUIAds() {
    return false;
}

bool CrossPromotion::LoadClearUIAds(engine::Node* /*bar*/) {
    return false;
}

}  // namespace Quorrel
