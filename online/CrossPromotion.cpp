#include "online/CrossPromotion.h"

#include "foundation/core/CallSpy.h"
#include "foundation/core/StandInAnswer.h"
#include "foundation/analytics/CrossPromotionTrackEvents.h"

namespace Quorrel {

CrossPromotion& CrossPromotion::Instance() {
    static CrossPromotion instance;
    return instance;
}

void CrossPromotion::ResetForTest() {
    Control = {};
    Instance() = CrossPromotion();
}

void CrossPromotion::Init(CrossPromotionConfig c) {
    Vastrel::CallSpy::Record("CrossPromotion::Init");
    config = std::move(c);
}

engine::Task<void> CrossPromotion::UpdateServerInfo() {
    Vastrel::CallSpy::Record("CrossPromotion::UpdateServerInfo");
    auto answer = Vastrel::DoneNextFrame();
    co_await answer;
    if (!Control.serverInfoArrives) co_return;
    isServerInfoReady = true;
    Vastrel::CrossPromotionUpdateServerInfoFinishedTrackEvent e;
    e.Trigger();
}

bool CrossPromotion::LoadMainUIAd(BlockAdWidget* /*blockAd*/) {
    Vastrel::CallSpy::Record("CrossPromotion::LoadMainUIAd");
    // Once the server has answered, no promotion qualifies yet: the block stays empty for good.
    return isServerInfoReady;
}

bool CrossPromotion::CanShowClearUIAds() {
    return false;
}

bool CrossPromotion::LoadClearUIAds(engine::Node* /*bar*/) {
    return false;
}

}  // namespace Quorrel
