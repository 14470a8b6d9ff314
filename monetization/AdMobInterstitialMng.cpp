/*
 * Runs the banner SDK's interstitial units as a waterfall: a load pass asks each idle unit for an
 * ad, and a show takes the first loaded unit in config order. Init fills the list before the first
 * pass reads it. Passes and shows are coroutines that hold the manager weakly, so its owner can
 * drop it while they wait.
 */
#include "monetization/AdMobInterstitialMng.h"

#include "engine/core/Wait.h"
#include "monetization/AdMob.h"

namespace Vastrel::Ad {

namespace {

engine::Task<bool> nothingLoaded() {
    co_return false;
}

}  // namespace

void AdMobInterstitialMng::Init(AdMob* adMob) {
    InnerInit(adMob);
    ReloadAllAds(0);
}

void AdMobInterstitialMng::InnerInit(AdMob* adMob) {
    for (const auto& id : adMob->Config().InterstitialUnitIds)
        ads.push_back(std::make_shared<AdMobInterstitial>(id, adMob));
}

void AdMobInterstitialMng::ReloadAllAds(float delaySec) {
    LoadPass(weak_from_this(), delaySec).detach("AdMobInterstitialMng:ReloadAllAds");
}

engine::Task<void> AdMobInterstitialMng::LoadPass(std::weak_ptr<AdMobInterstitialMng> self, float delaySec) {
    co_await engine::delay(delaySec);
    auto mng = self.lock();
    if (!mng || mng->stopped) co_return;
    // A unit's load returns at once, so the whole pass runs within this frame.
    for (const auto& unit : mng->ads)
        if (unit->CanLoad()) unit->Load().detach("AdMobInterstitial:Load");
}

engine::Task<bool> AdMobInterstitialMng::Show() {
    return ShowThenReload(weak_from_this());
}

engine::Task<bool> AdMobInterstitialMng::ShowThenReload(std::weak_ptr<AdMobInterstitialMng> self) {
    auto mng = self.lock();
    if (!mng) co_return false;
    auto show = mng->InnerShow();
    // A strong reference kept across the wait would hold the manager alive until the show ended.
    mng.reset();
    const bool shown = co_await show;
    // Runs after a failed or empty show too, so idle units are asked again.
    if (auto again = self.lock()) again->ReloadAllAds(1);
    co_return shown;
}

engine::Task<bool> AdMobInterstitialMng::InnerShow() {
    for (const auto& unit : ads)
        if (unit->IsLoaded()) return unit->Show();
    return nothingLoaded();
}

void AdMobInterstitialMng::Shutdown() {
    stopped = true;
    for (auto& unit : ads) unit->Destroy();
}

}  // namespace Vastrel::Ad
