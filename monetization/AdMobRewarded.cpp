/*
 * Drives one rewarded ad through loading, showing and reward. `status` ties the steps together:
 * SDK callbacks write it, while the load and show coroutines poll it through a weak reference
 * until it leaves Loading or Showing. A show needs a loaded ad, and closing or failing to open
 * returns the unit to None, from which it can load again. Audio is paused when the ad opens, and
 * `audioPaused` keeps pause and resume paired.
 */
#include "monetization/AdMobRewarded.h"

#include <sstream>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "monetization/AdMng.h"
#include "monetization/AdMob.h"

namespace Vastrel::Ad {

AdMobRewarded::~AdMobRewarded() {
    Destroy();
}

std::string AdMobRewarded::GetLevelName() const {
    return AdMob::TierName("Level_", adMob->Config().RewardedUnitIds, adUnitId);
}

void AdMobRewarded::DestroyAd() {
    // These handlers capture a bare `this`, so they are dropped before the ad they listen to.
    subscriptions.clear();
    if (!rewardedAd) return;
    engine::Log::info("Destroying rewarded ad.");
    rewardedAd->destroy();
    rewardedAd.reset();
}

void AdMobRewarded::Destroy() {
    // Set first, and no method clears it: a late SDK answer is then ignored, a waiting load ends,
    // and a new load returns false.
    stopped = true;
    DestroyAd();
    // Leaving Showing is what ends a waiting show.
    status = Status::None;
    ResumeAudioIfPaused();
}

void AdMobRewarded::ResumeAudioIfPaused() {
    if (!audioPaused) return;
    // The closed event, the end of a show and Destroy can each get here; clearing the flag lets
    // only the first of them resume.
    audioPaused = false;
    AdMng::Instance().ResumeAudio();
}

engine::Task<bool> AdMobRewarded::Load() {
    return LoadOf(weak_from_this());
}

engine::Task<bool> AdMobRewarded::LoadOf(std::weak_ptr<AdMobRewarded> self) {
    {
        auto unit = self.lock();
        if (!unit || unit->stopped) co_return false;
        engine::Log::info("RewardedAd load " + unit->GetLevelName() + " " + unit->adUnitId);
        unit->DestroyAd();
        engine::Log::info("Loading rewarded ad.");
        // Set before the request, so an answer that came during the call would not be overwritten.
        // It also makes CanLoad false, which keeps an overlapping pass off this unit.
        unit->status = Status::Loading;
        unit->adMob->Sdk().loadRewarded(
            unit->adUnitId, unit->adMob->CreateAdRequest(),
            [self](std::shared_ptr<sdk::BannerAdRewarded> ad, std::optional<sdk::BannerAdError> error) {
                auto u = self.lock();
                if (!u || u->stopped) return;
                const std::string tier = u->GetLevelName();
                if (error) {
                    engine::Log::error("Rewarded ad failed to load an ad with error : " + error->toString());
                    engine::Log::info("RewardedAdFailedToLoad " + tier + " " + u->adUnitId +
                                      " with error: " + error->toString());
                    u->status = Status::None;
                    return;
                }
                if (!ad) {
                    engine::Log::error(
                        "Unexpected error: Rewarded load event fired with null ad and null error.");
                    return;
                }
                engine::Log::info("Rewarded ad loaded with response : " + ad->responseInfo());
                engine::Log::info("RewardedAdLoaded " + tier + " " + u->adUnitId);
                u->status = Status::Loaded;
                u->rewardedAd = ad;
                u->RegisterEventHandlers(ad);
            });
    }
    // The strong reference above ended with its block; this poll locks the unit afresh each time
    // and so does not keep it alive.
    auto answered = engine::waitUntil([self] {
        auto unit = self.lock();
        return !unit || unit->stopped || unit->status != Status::Loading;
    });
    co_await answered;
    auto unit = self.lock();
    co_return unit && unit->IsLoaded();
}

void AdMobRewarded::RegisterEventHandlers(const std::shared_ptr<sdk::BannerAdRewarded>& ad) {
    // The paid event tells revenue, not whether the viewer earned the reward: it only logs.
    subscriptions.emplace_back(ad, ad->paid, [this](const sdk::BannerAdValue& v) {
        const std::string value = std::to_string(v.valueMicros);
        engine::Log::info("Rewarded ad paid " + value + " " + v.currencyCode + ".");
        engine::Log::info("HandleRewardedAdRewarded " + GetLevelName() + " " + adUnitId + " for " + value +
                          " " + v.currencyCode);
    });
    subscriptions.emplace_back(ad, ad->impressionRecorded,
                               [] { engine::Log::info("Rewarded ad recorded an impression."); });
    subscriptions.emplace_back(ad, ad->clicked, [] { engine::Log::info("Rewarded ad was clicked."); });
    subscriptions.emplace_back(ad, ad->opened, [this] {
        engine::Log::info("Rewarded ad full screen content opened.");
        engine::Log::info("RewardedAdOpening " + GetLevelName() + " " + adUnitId);
        if (!audioPaused) {
            audioPaused = true;
            AdMng::Instance().PauseAudio();
        }
    });
    subscriptions.emplace_back(ad, ad->closed, [this] {
        engine::Log::info("Rewarded ad full screen content closed.");
        engine::Log::info("RewardedAdClosed " + GetLevelName() + " " + adUnitId);
        // Ends the wait in ShowOf and lets the next load pass take the unit.
        status = Status::None;
        ResumeAudioIfPaused();
    });
    subscriptions.emplace_back(ad, ad->failedToOpen, [this](const sdk::BannerAdError& error) {
        engine::Log::error("Rewarded ad failed to open full screen content with error : " + error.toString());
        engine::Log::info("RewardedAdFailedToShow " + GetLevelName() + " " + adUnitId +
                          " with error: " + error.toString());
        // Audio is not touched here: ShowOf resumes it once this change ends its wait.
        status = Status::None;
    });
}

engine::Task<bool> AdMobRewarded::Show() {
    return ShowOf(weak_from_this());
}

engine::Task<bool> AdMobRewarded::ShowOf(std::weak_ptr<AdMobRewarded> self) {
    {
        auto unit = self.lock();
        if (!unit) co_return false;
        if (!unit->IsLoaded()) {
            engine::Log::error("RewardedAd show " + unit->GetLevelName() + " " + unit->adUnitId +
                               " is not ready yet");
            co_return false;
        }
        engine::Log::info("RewardedAd show " + unit->GetLevelName() + " " + unit->adUnitId);
        // Clears the result of an earlier show, since the unit is reused.
        unit->isEarned = false;
        // Set before show(), because the reward callback counts only in this state and a failure
        // reported during the call must be able to replace it.
        unit->status = Status::Showing;
        unit->rewardedAd->show([self](const sdk::BannerAdReward& reward) {
            std::ostringstream amount;
            amount << reward.amount;
            engine::Log::info("Rewarded ad granted a reward: " + amount.str() + " " + reward.type);
            // Only a reward that comes while the show runs counts for it.
            auto u = self.lock();
            if (u && u->status == Status::Showing) u->isEarned = true;
        });
    }
    auto ended = engine::waitUntil([self] {
        auto unit = self.lock();
        return !unit || unit->status != Status::Showing;
    });
    co_await ended;
    auto unit = self.lock();
    if (!unit) co_return false;
    // Covers a show that ended without the closed event, such as a failed opening; after a normal
    // close it does nothing.
    unit->ResumeAudioIfPaused();
    co_return unit->isEarned;
}

}  // namespace Vastrel::Ad
