#include "monetization/AdMng.h"

#include "engine/core/Log.h"
#include "foundation/core/AudioMng.h"
#include "monetization/HybridAd.h"
#include "monetization/ISSDK.h"

namespace Vastrel::Ad {

AdMng* const AdMng::Nested::instance = new AdMng();

void AdMng::ResetForTest() {
    Instance().ad.reset();
}

void AdMng::Init(std::string playerId, ISConfig isConfig, AdMobConfig adMobConfig) {
    // The old back-end goes first, so its callbacks are gone before the new one subscribes; the
    // banner layer's goes with its strip, its reload loops and its views.
    ad.reset();
    ad = CreateAd(std::move(isConfig), std::move(adMobConfig));
    ad->Init(true, true, true, std::move(playerId));
}

std::unique_ptr<IAdInterface> AdMng::CreateAd(ISConfig isConfig, AdMobConfig adMobConfig) {
    if (!adMobConfig.BannerUnitIds.empty())
        return std::make_unique<HybridAd>(std::move(isConfig), std::move(adMobConfig));
    return std::make_unique<ISSDK>(std::move(isConfig));
}

namespace {

// Before the start sequence made a back-end there is nothing to show.
engine::Task<bool> nothingShown() {
    co_return false;
}

}  // namespace

void AdMng::ShowBanner() {
    engine::Log::info("AdMng ShowBanner");
    if (ad) ad->ShowBanner();
}

void AdMng::HideBanner() {
    engine::Log::info("AdMng HideBanner");
    if (ad) ad->HideBanner();
}

engine::Task<bool> AdMng::ShowInterstitial() {
    return ad ? ad->ShowInterstitial() : nothingShown();
}

engine::Task<bool> AdMng::ShowRewarded() {
    return ad ? ad->ShowRewarded() : nothingShown();
}

void AdMng::PauseAudio() {
    if (auto* audio = AudioMng::Instance()) audio->PauseMusic();
}

void AdMng::ResumeAudio() {
    if (auto* audio = AudioMng::Instance()) audio->UnPauseMusic();
}

void AdMng::RvSetInterstitialOrRV(bool b) {
    if (auto* hybrid = dynamic_cast<HybridAd*>(ad.get())) {
        engine::Log::info("AdMng:RvSetInterstitialOrRV HybridAd True");
        if (auto* member = dynamic_cast<ISSDK*>(hybrid->ISSDK.get())) member->IsInterstitialOrRV(b);
        return;
    }
    engine::Log::info("AdMng:RvSetInterstitialOrRV HybridAd False");
    auto* mediation = dynamic_cast<ISSDK*>(ad.get());
    engine::Log::info(std::string("AdMng:RvSetInterstitialOrRV ISSDK ") + (mediation ? "True" : "False"));
    if (mediation) mediation->IsInterstitialOrRV(b);
}

}  // namespace Vastrel::Ad
