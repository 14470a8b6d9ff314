/*
 * Shows a rewarded video and reports whether its reward was earned. InnerShowOf raises `isShowing`
 * and waits until the closed or show-failed callback lowers it, while the rewarded callback sets
 * `isEarned` on the way. Availability is asked of the SDK, not tracked, so load events are just
 * logged, except that the available event also stores network and revenue. Init must come before a
 * show, since without its subscriptions no callback would end the wait.
 */
#include "monetization/ISRewarded.h"

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "monetization/AdMng.h"

namespace Vastrel::Ad {

using sdk::MediationAdInfo;
using sdk::MediationError;
using sdk::MediationPlacement;

void ISRewarded::Init() {
    auto& s = *sdk;
    subscriptions.emplace_back(
        sdk, s.rewardedShowFailed, [this](const MediationError& error, const MediationAdInfo& info) {
            engine::Log::info("ISRewarded:onAdShowFailedEvent " + error.toString() + " " + info.toString());
            isShowing = false;
        });
    subscriptions.emplace_back(sdk, s.rewardedOpened, [](const MediationAdInfo& info) {
        engine::Log::info("ISRewarded:onAdOpenedEvent " + info.toString());
    });
    subscriptions.emplace_back(sdk, s.rewardedClosed, [this](const MediationAdInfo& info) {
        engine::Log::info("ISRewarded:onAdClosedEvent " + info.toString());
        // `isEarned` is left alone, so a reward received before the close still counts when the
        // wait resumes.
        isShowing = false;
    });
    subscriptions.emplace_back(
        sdk, s.rewardedRewarded, [this](const MediationPlacement& placement, const MediationAdInfo& info) {
            engine::Log::info("ISRewarded:onAdRewardedEvent " + placement.toString() + " " + info.toString());
            isEarned = true;
        });
    subscriptions.emplace_back(
        sdk, s.rewardedClicked, [](const MediationPlacement& placement, const MediationAdInfo& info) {
            engine::Log::info("ISRewarded:onAdClickedEvent " + placement.toString() + " " + info.toString());
        });
    subscriptions.emplace_back(sdk, s.rewardedAvailable, [this](const MediationAdInfo& info) {
        engine::Log::info("ISRewarded:onAdAvailableEvent " + info.toString());
        // Overwritten by each available event; until the first one, the network is empty and the
        // revenue is -1.0.
        _adNetwork = info.adNetwork;
        _revenue = info.revenue;
    });
    subscriptions.emplace_back(sdk, s.rewardedUnavailable,
                               [] { engine::Log::info("ISRewarded:onAdUnavailableEvent"); });
    subscriptions.emplace_back(sdk, s.rewardedLoadFailed, [](const MediationError& error) {
        engine::Log::info("ISRewarded:onAdLoadFailedEvent " + error.toString());
    });
    subscriptions.emplace_back(sdk, s.rewardedReady, [](const MediationAdInfo& info) {
        engine::Log::info("ISRewarded:onAdReadyEvent " + info.toString());
    });
}

engine::Task<bool> ISRewarded::Show() {
    engine::Log::info("ISRewarded:Show");
    return InnerShowOf(weak_from_this());
}

engine::Task<bool> ISRewarded::InnerShow() {
    return InnerShowOf(weak_from_this());
}

engine::Task<bool> ISRewarded::InnerShowOf(std::weak_ptr<ISRewarded> self) {
    {
        // Released at the end of the block, so the wait itself does not keep the object alive.
        auto rewarded = self.lock();
        if (!rewarded || !rewarded->IsLoaded()) co_return false;
        AdMng::Instance().PauseAudio();
        rewarded->isShowing = true;
        // Cleared before the SDK call, or a reward from the previous show would count for this
        // one.
        rewarded->isEarned = false;
        rewarded->sdk->showRewardedVideo();
    }
    auto ended = engine::waitUntil([self] {
        auto rewarded = self.lock();
        return !rewarded || !rewarded->isShowing;
    });
    co_await ended;
    AdMng::Instance().ResumeAudio();
    auto rewarded = self.lock();
    co_return rewarded && rewarded->isEarned;
}

}  // namespace Vastrel::Ad
