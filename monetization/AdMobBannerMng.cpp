/*
 * Keeps the best loaded banner unit on screen while the game wants one. A timed loop starts load
 * passes, and the units report back through OnLoadSucceeded and OnLoadFailed, where the choice is
 * made again. The wanted flag and the unit on screen are separate state: a banner can be wanted
 * with nothing loaded, and the next successful load then shows it.
 */
#include "monetization/AdMobBannerMng.h"

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "foundation/analytics/FrameworkTrackEvents.h"
#include "monetization/AdMob.h"
#include "monetization/AdMobLoadPass.h"

namespace Vastrel::Ad {

void AdMobBannerMng::Init(AdMob* adMob) {
    InnerInit(adMob);
    AutoReloadAllAds(60);
}

void AdMobBannerMng::InnerInit(AdMob* adMob) {
    for (const auto& id : adMob->Config().BannerUnitIds)
        ads.push_back(std::make_shared<AdMobBanner>(id, this, adMob));
}

void AdMobBannerMng::AutoReloadAllAds(float intervalSec) {
    ReloadLoop(weak_from_this(), intervalSec).detach("AdMobBannerMng:AutoReloadAllAds");
}

engine::Task<void> AdMobBannerMng::ReloadLoop(std::weak_ptr<AdMobBannerMng> self, float intervalSec) {
    for (;;) {
        {
            auto mng = self.lock();
            if (!mng || mng->stopped) co_return;
            engine::Log::info("Banner auto reload");
            mng->ReloadAllAds();
        }
        // The manager is not held during the delay, and the interval runs from the start of a
        // pass, not from its end.
        co_await engine::delay(intervalSec);
    }
}

void AdMobBannerMng::ReloadAllAds() {
    LoadUnitsInTurn(weak_from_this()).detach("AdMobBannerMng:ReloadAllAds");
}

void AdMobBannerMng::Show() {
    isShowing = true;
    InnerShow();
}

void AdMobBannerMng::Hide() {
    isShowing = false;
    InnerHide();
}

void AdMobBannerMng::InnerShow() {
    // May be null when nothing is loaded; callers hide the previous unit first if it should leave
    // the screen.
    curAd = ChooseBestLoaded();
    if (curAd) curAd->Show();
}

void AdMobBannerMng::InnerHide() {
    if (!curAd) return;
    curAd->Hide();
    curAd.reset();
}

std::shared_ptr<AdMobBanner> AdMobBannerMng::ChooseBestLoaded() const {
    // The list follows the configured priority, so the first available unit is the best.
    for (const auto& ad : ads)
        if (ad->IsAvailable()) return ad;
    return nullptr;
}

void AdMobBannerMng::OnLoadSucceeded(AdMobBanner& ad) {
    if (!isShowing) return;
    // With place 1 on screen, a load at place 2 changes nothing, while place 0 takes over. An
    // equal place goes on, so a reloaded unit shows its new creative.
    if (curAd && curAd->GetIdx() < ad.GetIdx()) return;
    InnerHide();
    InnerShow();
}

void AdMobBannerMng::OnLoadFailed(AdMobBanner& ad) {
    // Only a failure of the unit on screen matters; the next best loaded one replaces it, or none.
    if (!isShowing || !curAd || curAd->GetIdx() != ad.GetIdx()) return;
    InnerHide();
    InnerShow();
}

void AdMobBannerMng::OnShown(AdMobBanner& ad) {
    engine::Log::info("AdMobBannerMng ReportBannerRecord: OnShown");
    Track::BannerAdTrackEvent e;
    e.AdUnitId = ad.adUnitId;
    e.LevelName = ad.GetLevelName();
    e.Trigger();
    bannerRecords.push_back({ad.adUnitId, ad.GetLevelName()});
}

void AdMobBannerMng::Shutdown() {
    // Cleared first, so a late unit event cannot bring a banner back; the hide comes before the
    // views it needs are destroyed.
    isShowing = false;
    InnerHide();
    stopped = true;
    for (auto& ad : ads) ad->DestroyView();
}

}  // namespace Vastrel::Ad
