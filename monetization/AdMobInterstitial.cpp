/*
 * Loads and shows one interstitial unit, with its status as the link between SDK events and the
 * waiting coroutine. A load drops the previous ad and stores the new one from the SDK's callback;
 * Show needs that stored ad and then waits until an event ends the Showing status. Music is paused
 * when the ad opens, and a flag makes sure each pause is matched by one resume, whichever path
 * ends the display.
 */
#include "monetization/AdMobInterstitial.h"

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "monetization/AdMng.h"
#include "monetization/AdMob.h"

namespace Vastrel::Ad {

AdMobInterstitial::~AdMobInterstitial() {
    Destroy();
}

std::string AdMobInterstitial::GetLevelName() const {
    return AdMob::TierName("Level_", adMob->Config().InterstitialUnitIds, adUnitId);
}

void AdMobInterstitial::DestroyAd() {
    // Subscriptions go before the ad, so destroying it cannot call back into this unit. The unit
    // itself stays usable: Load calls this to make room for the next ad.
    subscriptions.clear();
    if (interstitial) interstitial->destroy();
    interstitial.reset();
}

void AdMobInterstitial::Destroy() {
    // Unlike DestroyAd this is final: later loads return false, and a load result still on its way
    // is dropped.
    stopped = true;
    DestroyAd();
    // Leaving Showing also releases a Show that is still waiting.
    status = Status::None;
    // With the subscriptions gone the closed event can no longer arrive, so music paused by an ad
    // still on screen is resumed here.
    ResumeAudioIfPaused();
}

void AdMobInterstitial::ResumeAudioIfPaused() {
    // The closed event, the end of Show and Destroy all come through here; only the first after a
    // pause resumes the music.
    if (!audioPaused) return;
    audioPaused = false;
    AdMng::Instance().ResumeAudio();
}

engine::Task<bool> AdMobInterstitial::Load() {
    if (stopped) co_return false;
    const std::string tier = GetLevelName();
    engine::Log::info("Interstitial load " + tier + " " + adUnitId);
    DestroyAd();
    engine::Log::info("Loading interstitial ad.");
    status = Status::Loading;
    // The SDK keeps the callback, so it gets a weak reference and does nothing once the unit is
    // gone.
    std::weak_ptr<AdMobInterstitial> self = weak_from_this();
    adMob->Sdk().loadInterstitial(
        adUnitId, adMob->CreateAdRequest(),
        [self](std::shared_ptr<sdk::BannerAdInterstitial> ad, std::optional<sdk::BannerAdError> error) {
            auto unit = self.lock();
            if (!unit || unit->stopped) return;
            const std::string tier = unit->GetLevelName();
            if (error) {
                engine::Log::error("Interstitial ad failed to load an ad with error : " + error->toString());
                engine::Log::info("InterstitialFailedToLoad " + tier + " " + unit->adUnitId +
                                  " with message: " + error->toString());
                // Back to None, so the unit does not look busy after a failed request.
                unit->status = Status::None;
                return;
            }
            if (!ad) {
                engine::Log::error(
                    "Unexpected error: Interstitial load event fired with null ad and null error.");
                return;
            }
            engine::Log::info("Interstitial ad loaded with response : " + ad->responseInfo());
            engine::Log::info("InterstitialLoaded " + tier + " " + unit->adUnitId);
            unit->status = Status::Loaded;
            unit->interstitial = ad;
            unit->RegisterEventHandlers(ad);
        });
    co_return IsLoaded();
}

void AdMobInterstitial::RegisterEventHandlers(const std::shared_ptr<sdk::BannerAdInterstitial>& ad) {
    subscriptions.emplace_back(ad, ad->paid, [](const sdk::BannerAdValue& v) {
        engine::Log::info("Interstitial ad paid " + std::to_string(v.valueMicros) + " " + v.currencyCode +
                          ".");
    });
    subscriptions.emplace_back(ad, ad->impressionRecorded,
                               [] { engine::Log::info("Interstitial ad recorded an impression."); });
    subscriptions.emplace_back(ad, ad->clicked, [] { engine::Log::info("Interstitial ad was clicked."); });
    // Capturing this is possible because the subscriptions belong to the unit and are cleared when
    // its ad is dropped.
    subscriptions.emplace_back(ad, ad->opened, [this] {
        engine::Log::info("Interstitial ad full screen content opened.");
        engine::Log::info("InterstitialOpened " + GetLevelName() + " " + adUnitId);
        if (!audioPaused) {
            audioPaused = true;
            AdMng::Instance().PauseAudio();
        }
    });
    subscriptions.emplace_back(ad, ad->closed, [this] {
        engine::Log::info("Interstitial ad full screen content closed.");
        engine::Log::info("InterstitialClosed " + GetLevelName() + " " + adUnitId);
        // An ad counts as used up once closed; this change is what ends the wait in ShowOf.
        status = Status::None;
        ResumeAudioIfPaused();
    });
    subscriptions.emplace_back(ad, ad->failedToOpen, [this](const sdk::BannerAdError& error) {
        engine::Log::error("Interstitial ad failed to open full screen content with error : " +
                           error.toString());
        // Both outcomes set the status to None, so this flag is what lets ShowOf tell a failed
        // opening from a closed ad.
        openFailed = true;
        status = Status::None;
    });
}

engine::Task<bool> AdMobInterstitial::Show() {
    return ShowOf(weak_from_this());
}

engine::Task<bool> AdMobInterstitial::ShowOf(std::weak_ptr<AdMobInterstitial> self) {
    {
        auto unit = self.lock();
        if (!unit) co_return false;
        if (!unit->IsLoaded()) {
            engine::Log::error("Interstitial show " + unit->GetLevelName() + " " + unit->adUnitId +
                               " is not ready yet");
            co_return false;
        }
        engine::Log::info("Interstitial show " + unit->GetLevelName() + " " + unit->adUnitId);
        // Clears the result of an earlier attempt, which would otherwise make this one report
        // failure.
        unit->openFailed = false;
        // Set before show, so an event fired inside that call is not overwritten and the wait can
        // end.
        unit->status = Status::Showing;
        unit->interstitial->show();
    }
    auto ended = engine::waitUntil([self] {
        auto unit = self.lock();
        return !unit || unit->status != Status::Showing;
    });
    co_await ended;
    auto unit = self.lock();
    if (!unit) co_return false;
    // The failed-to-open handler does not resume music itself; this covers an ad that paused it
    // and then ended without a closed event.
    unit->ResumeAudioIfPaused();
    co_return !unit->openFailed;
}

}  // namespace Vastrel::Ad
