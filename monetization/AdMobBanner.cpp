/*
 * Runs one banner unit through its cycle of request, loaded creative, display and parking off
 * screen. A load replaces the view, subscribes to its events and then polls the status until an
 * event handler moves it away from Loading. The handlers update the unit first and then tell the
 * banner manager, which may call Show or Hide on units from inside that call. The load coroutine
 * holds the unit weakly, so a unit can be destroyed in the middle of a request.
 */
#include "monetization/AdMobBanner.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "monetization/AdMob.h"
#include "monetization/AdMobBannerMng.h"

namespace Vastrel::Ad {

AdMobBanner::AdMobBanner(std::string unitId, AdMobBannerMng* mng, AdMob* layer)
    : adMob(layer), bannerMng(mng), adUnitId(std::move(unitId)) {}

AdMobBanner::~AdMobBanner() {
    DestroyView();
}

void AdMobBanner::DestroyView() {
    // Never cleared again: it ends a load that is still waiting and makes a later one return false
    // at once.
    stopped = true;
    subscriptions.clear();
    if (bannerView) bannerView->destroy();
    bannerView.reset();
    status = Status::None;
}

int AdMobBanner::GetIdx() const {
    const auto& ids = adMob->Config().BannerUnitIds;
    // The first match wins, so units with the same id share one rank.
    const auto it = std::find(ids.begin(), ids.end(), adUnitId);
    return it == ids.end() ? -1 : static_cast<int>(it - ids.begin());
}

std::string AdMobBanner::GetLevelName() const {
    return AdMob::TierName("level_", adMob->Config().BannerUnitIds, adUnitId);
}

engine::Task<bool> AdMobBanner::Load() {
    return LoadOf(weak_from_this());
}

engine::Task<bool> AdMobBanner::LoadOf(std::weak_ptr<AdMobBanner> self) {
    {
        auto unit = self.lock();
        if (!unit || unit->stopped) co_return false;
        engine::Log::info("Banner load " + unit->GetLevelName() + " " + unit->adUnitId);
        if (unit->bannerView) {
            // The old view's subscriptions go before the view, so none of its late events can
            // change the status of the new request.
            unit->subscriptions.clear();
            unit->bannerView->destroy();
            unit->bannerView.reset();
        }
        auto& sdk = unit->adMob->Sdk();
        const int safeArea = sdk.safeAreaWidth();
        // Without a safe area the full screen width counts. The size is asked for in
        // density-independent units: 1080 px at a scale of 3 gives 360.
        const int widthPx = safeArea > 0 ? safeArea : sdk.screenWidth();
        const int widthDp = static_cast<int>(static_cast<float>(widthPx) / sdk.deviceScale());
        const sdk::BannerAdSize size = sdk.anchoredAdaptiveSize(widthDp);
        auto view = sdk.createBannerView(unit->adUnitId, size, unit->hideX, unit->hideY);
        unit->bannerView = view;
        // The handlers may keep a raw pointer because the unit owns their subscriptions and drops
        // them in DestroyView, which the destructor also runs.
        AdMobBanner* u = unit.get();
        unit->subscriptions.emplace_back(view, view->loaded, [u] { u->HandleBannerLoaded(); });
        unit->subscriptions.emplace_back(
            view, view->loadFailed, [u](const sdk::BannerAdError& e) { u->HandleBannerFailedToLoad(e); });
        unit->subscriptions.emplace_back(view, view->opened, [u] { u->HandleBannerOpened(); });
        unit->subscriptions.emplace_back(view, view->closed, [u] { u->HandleBannerClosed(); });
        unit->subscriptions.emplace_back(view, view->paid,
                                         [u](const sdk::BannerAdValue& v) { u->HandleBannerPaidEvent(v); });
        // Set before the request goes out, so a result delivered inside loadAd is not overwritten
        // with Loading.
        unit->status = Status::Loading;
        view->loadAd(unit->adMob->CreateAdRequest());
    }
    // The strong reference ended with the block above; each poll locks anew, so waiting does not
    // keep the unit alive.
    auto loaded = engine::waitUntil([self] {
        auto unit = self.lock();
        return !unit || unit->stopped || unit->status != Status::Loading;
    });
    co_await loaded;
    auto unit = self.lock();
    co_return unit && unit->IsAvailable();
}

void AdMobBanner::HandleBannerLoaded() {
    engine::Log::info("HandleBannerLoaded " + GetLevelName() + " " + adUnitId);
    if (bannerView) bannerView->hide();
    // Both fields must be set before the manager is told: it picks only Available units, and a
    // flag left from the previous creative would keep this one from being recorded.
    isShown = false;
    status = Status::Available;
    bannerMng->OnLoadSucceeded(*this);
}

void AdMobBanner::HandleBannerFailedToLoad(const sdk::BannerAdError& error) {
    engine::Log::info("HandleBannerFailedToReceiveAd " + GetLevelName() + " " + adUnitId +
                      " with message: " + error.toString());
    // Cleared before the call, so the manager's new choice passes over this unit.
    status = Status::None;
    bannerMng->OnLoadFailed(*this);
}

void AdMobBanner::HandleBannerOpened() {
    engine::Log::info("HandleBannerOpened " + GetLevelName() + " " + adUnitId);
}

void AdMobBanner::HandleBannerClosed() {
    engine::Log::info("HandleBannerClosed " + GetLevelName() + " " + adUnitId);
}

void AdMobBanner::HandleBannerPaidEvent(const sdk::BannerAdValue& adValue) {
    engine::Log::info("HandleBannerPaidEvent received impression-level ad revenue (in micros): " +
                      std::to_string(adValue.valueMicros) +
                      ", precision: " + std::to_string(static_cast<int>(adValue.precision)) +
                      ", currency: " + adValue.currencyCode);
}

void AdMobBanner::Show() {
    engine::Log::info("Banner Show " + GetLevelName() + " " + adUnitId);
    if (bannerView) {
        bannerView->setPositionBottom();
        bannerView->show();
    }
    // Hide leaves the flag alone, so showing the same creative again after hiding it adds no
    // second record.
    if (!isShown) {
        bannerMng->OnShown(*this);
        isShown = true;
    }
}

void AdMobBanner::Hide() {
    engine::Log::info("Banner Hide " + GetLevelName() + " " + adUnitId);
    if (!bannerView) return;
    bannerView->hide();
    bannerView->setPosition(hideX, hideY);
}

}  // namespace Vastrel::Ad
