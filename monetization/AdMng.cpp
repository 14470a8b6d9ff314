#include "monetization/AdMng.h"

#include "foundation/core/AudioMng.h"
#include "foundation/core/CallSpy.h"
#include "foundation/core/StandInAnswer.h"

namespace Quorrel {

AdMng& AdMng::Instance() {
    static AdMng instance;
    return instance;
}

void AdMng::ResetForTest() {
    Control = {};
    Instance().ad.reset();
    Instance().adMobConfig = {};
    Instance().isBannerShown = false;
}

void AdMng::Init(const std::string& playerId, Vastrel::Ad::ISConfig isConfig,
                 Vastrel::Ad::AdMobConfig adMob) {
    Vastrel::CallSpy::Record("AdMng::Init");
    adMobConfig = std::move(adMob);
    if (!ad)
        ad = std::make_unique<ISSDK>(std::move(isConfig));
    else
        ad->config = std::move(isConfig);
    ad->Init(true, true, true, playerId);
}

namespace {

// A full-screen ad of the stand-in network: the music rests while it would cover the game.
engine::Task<bool> showFullScreen(const char* call, bool shows) {
    Vastrel::CallSpy::Record(call);
    if (shows) Vastrel::AudioMng::Instance()->PauseMusic();
    auto answer = Vastrel::AnswerNextFrame(shows);
    const bool result = co_await answer;
    if (shows) Vastrel::AudioMng::Instance()->UnPauseMusic();
    co_return result;
}

}  // namespace

engine::Task<bool> AdMng::ShowInterstitial() {
    return showFullScreen("AdMng::ShowInterstitial", Control.interstitialShown);
}

engine::Task<bool> AdMng::ShowRewarded() {
    return showFullScreen("AdMng::ShowRewarded", Control.rewardedEarned);
}

}  // namespace Quorrel
