/*
 * Loads and shows interstitials as a cycle over `status`: Init queues a load, the ready callback
 * sets Loaded, a show sets Showing, and a close or failed show sets None. Show then queues the
 * next load. The waiting coroutine only watches the state, so a show ends when a callback moves
 * `status` away from Showing or the object dies. The coroutines are static and take a weak
 * pointer, because a plain `this` could dangle across a wait.
 */
#include "monetization/ISInterstitial.h"

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "monetization/AdMng.h"

namespace Vastrel::Ad {

using sdk::MediationAdInfo;
using sdk::MediationError;

void ISInterstitial::Init() {
    auto& s = *sdk;
    subscriptions.emplace_back(sdk, s.interstitialReady, [this](const MediationAdInfo& info) {
        engine::Log::info("ISInterstitial:onAdLoadedEvent " + info.toString());
        _adNetwork = info.adNetwork;
        _revenue = info.revenue;
        status = Status::Loaded;
    });
    subscriptions.emplace_back(sdk, s.interstitialLoadFailed, [this](const MediationError& error) {
        engine::Log::info("ISInterstitial:onAdLoadFailedEvent " + error.toString());
        // No retry is queued here; the load that follows the next Show call asks again.
        status = Status::None;
    });
    subscriptions.emplace_back(sdk, s.interstitialOpened, [this](const MediationAdInfo& info) {
        engine::Log::info("ISInterstitial:onAdOpenedEvent " + info.toString());
        // Counts only during a show: an event that arrives after the close finds None and is
        // ignored.
        if (status == Status::Showing) showReached = true;
    });
    subscriptions.emplace_back(sdk, s.interstitialClosed, [this](const MediationAdInfo& info) {
        engine::Log::info("ISInterstitial:onAdClosedEvent " + info.toString());
        status = Status::None;
    });
    subscriptions.emplace_back(sdk, s.interstitialShowSucceeded, [this](const MediationAdInfo& info) {
        engine::Log::info("ISInterstitial:onAdShowSucceededEvent " + info.toString());
        if (status == Status::Showing) showReached = true;
    });
    subscriptions.emplace_back(sdk, s.interstitialShowFailed,
                               [this](const MediationError& error, const MediationAdInfo& info) {
                                   engine::Log::info("ISInterstitial:onAdShowFailedEvent " +
                                                     error.toString() + " " + info.toString());
                                   status = Status::None;
                               });
    subscriptions.emplace_back(sdk, s.interstitialClicked, [](const MediationAdInfo& info) {
        engine::Log::info("ISInterstitial:onAdClickedEvent " + info.toString());
    });
    Load(0);
}

void ISInterstitial::Load(float delaySec) {
    LoadAfter(weak_from_this(), delaySec).detach("ISInterstitial:Load");
}

engine::Task<void> ISInterstitial::LoadAfter(std::weak_ptr<ISInterstitial> self, float delaySec) {
    if (delaySec > 0)
        co_await engine::delayRealtime(delaySec);
    else
        co_await engine::nextFrame();
    auto interstitial = self.lock();
    // Checked after the wait, not when the load was requested: of two pending loads, the first
    // sets Loading and the second then stops here.
    if (!interstitial || !interstitial->CanLoad()) co_return;
    engine::Log::info("ISInterstitial:Load");
    interstitial->status = Status::Loading;
    interstitial->sdk->loadInterstitial();
}

engine::Task<bool> ISInterstitial::Show() {
    engine::Log::info("ISInterstitial:Show");
    return ShowThenLoad(weak_from_this());
}

engine::Task<bool> ISInterstitial::ShowThenLoad(std::weak_ptr<ISInterstitial> self) {
    auto show = InnerShowOf(self);
    const bool shown = co_await show;
    if (auto interstitial = self.lock()) interstitial->Load(1);
    co_return shown;
}

engine::Task<bool> ISInterstitial::InnerShow() {
    return InnerShowOf(weak_from_this());
}

engine::Task<bool> ISInterstitial::InnerShowOf(std::weak_ptr<ISInterstitial> self) {
    {
        // The block drops this strong pointer before the wait, which would otherwise keep a
        // replaced object alive.
        auto interstitial = self.lock();
        if (!interstitial || !interstitial->IsLoaded()) co_return false;
        AdMng::Instance().PauseAudio();
        // Both fields are set before the SDK call, so the result of a callback fired inside it is
        // not overwritten.
        interstitial->status = Status::Showing;
        interstitial->showReached = false;
        interstitial->sdk->showInterstitial();
    }
    auto ended = engine::waitUntil([self] {
        auto interstitial = self.lock();
        return !interstitial || interstitial->status != Status::Showing;
    });
    co_await ended;
    // Pairs with the pause above, even when the object has gone.
    AdMng::Instance().ResumeAudio();
    auto interstitial = self.lock();
    co_return interstitial && interstitial->showReached;
}

}  // namespace Vastrel::Ad
