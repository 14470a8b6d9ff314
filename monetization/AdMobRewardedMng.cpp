/*
 * Keeps rewarded units loaded and shows the first ready one in config order. A loop starts a load
 * pass at once and again after each interval, without waiting for the pass to finish, and a
 * finished show starts another a second later. Passes may therefore overlap; a unit that is
 * loading, loaded or showing is skipped because only an idle one can load. Shutdown sets `stopped`
 * before it destroys the ads, so the loop and passes end at their next check.
 */
#include "monetization/AdMobRewardedMng.h"

#include "engine/core/Log.h"
#include "engine/core/Wait.h"
#include "monetization/AdMob.h"
#include "monetization/AdMobLoadPass.h"

namespace Vastrel::Ad {

namespace {

engine::Task<bool> nothingLoaded() {
    co_return false;
}

}  // namespace

void AdMobRewardedMng::Init(AdMob* adMob) {
    InnerInit(adMob);
    AutoReloadAllAds(60);
}

void AdMobRewardedMng::InnerInit(AdMob* adMob) {
    for (const auto& id : adMob->Config().RewardedUnitIds)
        ads.push_back(std::make_shared<AdMobRewarded>(id, adMob));
}

void AdMobRewardedMng::AutoReloadAllAds(float intervalSec) {
    ReloadLoop(weak_from_this(), intervalSec).detach("AdMobRewardedMng:AutoReloadAllAds");
}

engine::Task<void> AdMobRewardedMng::ReloadLoop(std::weak_ptr<AdMobRewardedMng> self, float intervalSec) {
    for (;;) {
        {
            // The lock ends with this block, so the loop does not keep the manager alive through
            // the delay.
            auto mng = self.lock();
            if (!mng || mng->stopped) co_return;
            engine::Log::info("Rewarded auto reload");
            mng->ReloadAllAds(0);
        }
        co_await engine::delay(intervalSec);
    }
}

void AdMobRewardedMng::ReloadAllAds(float delaySec) {
    LoadPass(weak_from_this(), delaySec).detach("AdMobRewardedMng:ReloadAllAds");
}

engine::Task<void> AdMobRewardedMng::LoadPass(std::weak_ptr<AdMobRewardedMng> self, float delaySec) {
    co_await engine::delay(delaySec);
    auto pass = LoadUnitsInTurn(self);
    co_await pass;
}

engine::Task<bool> AdMobRewardedMng::Show() {
    return ShowThenReload(weak_from_this());
}

engine::Task<bool> AdMobRewardedMng::ShowThenReload(std::weak_ptr<AdMobRewardedMng> self) {
    auto mng = self.lock();
    if (!mng) co_return false;
    auto show = mng->InnerShow();
    // Released before the wait, so the manager may go while the ad is up.
    mng.reset();
    const bool earned = co_await show;
    if (auto again = self.lock()) again->ReloadAllAds(1);
    co_return earned;
}

engine::Task<bool> AdMobRewardedMng::InnerShow() {
    for (const auto& unit : ads)
        if (unit->IsLoaded()) return unit->Show();
    return nothingLoaded();
}

bool AdMobRewardedMng::IsLoaded() const {
    for (const auto& unit : ads)
        if (unit->IsLoaded()) return true;
    return false;
}

bool AdMobRewardedMng::IsHighValueLoaded() const {
    // Units keep config order, so the front one has the highest priority.
    return !ads.empty() && ads.front()->IsLoaded();
}

void AdMobRewardedMng::Shutdown() {
    stopped = true;
    for (auto& unit : ads) unit->Destroy();
}

}  // namespace Vastrel::Ad
