#include "monetization/AdMng.h"

#include "foundation/core/AudioMng.h"
#include "sdk/ads/AdNetwork.h"

namespace Quorrel {

AdMng& AdMng::Instance() {
    static AdMng instance;
    return instance;
}

void AdMng::ResetForTest() {
    Instance().ad.reset();
    Instance().adMobConfig = {};
    Instance().isBannerShown = false;
}

void AdMng::Init(const std::string& playerId, Vastrel::Ad::ISConfig isConfig,
                 Vastrel::Ad::AdMobConfig adMob) {
    adMobConfig = std::move(adMob);
    if (!ad)
        ad = std::make_unique<ISSDK>(std::move(isConfig));
    else
        ad->config = std::move(isConfig);
    ad->Init(true, true, true, playerId);
}

namespace {

// The music rests while a full-screen ad covers the game.
engine::Task<bool> showFullScreen(bool fills, engine::Task<bool> show) {
    if (fills) Vastrel::AudioMng::Instance()->PauseMusic();
    const bool result = co_await show;
    if (fills) Vastrel::AudioMng::Instance()->UnPauseMusic();
    co_return result;
}

}  // namespace

engine::Task<bool> AdMng::ShowInterstitial(std::string placement) {
    auto& network = sdk::AdNetwork::current();
    const bool fills = network.interstitialFills();
    return showFullScreen(fills, network.showInterstitial(std::move(placement)));
}

engine::Task<bool> AdMng::ShowRewarded(std::string placement) {
    auto& network = sdk::AdNetwork::current();
    const bool fills = network.rewardedFills();
    return showFullScreen(fills, network.showRewarded(std::move(placement)));
}

bool AdMng::IsRewardedAvailable() const {
    return sdk::AdNetwork::current().isRewardedAvailable();
}

}  // namespace Quorrel
