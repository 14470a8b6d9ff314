#include "monetization/AdLogic.h"

#include "engine/core/Log.h"
#include "foundation/analytics/FrameworkTrackEvents.h"
#include "foundation/analytics/RewardTrackEvents.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/config/RemoteConfigParam.h"
#include "foundation/data/DataMng.h"
#include "monetization/AdMng.h"

namespace Quorrel {

using Vastrel::Track::TrackEventMng;

void AdLogic::Init() {
    TrackEventMng::Instance().AddEventListener(
        Vastrel::Track::TrackEventType::CheckBanner,
        Vastrel::Track::TrackListener::bind<&AdLogic::OnCheckBanner>(this), TrackEventMng::Priority::High);
}

void AdLogic::OnCheckBanner(Vastrel::Track::TrackEvent& e) {
    if (!dynamic_cast<Vastrel::Track::CheckBannerTrackEvent*>(&e)) {
        engine::Log::error("OnCheckBanner Error Type:" + e.Type());
        return;
    }
}

engine::Task<bool> AdLogic::ShowInterstitial(InterstitialAdFrom from) {
    auto show = AdMng::Instance().ShowInterstitial(Placement(from));
    const bool shown = co_await show;
    if (shown) IsInterstitialShowed = true;
    engine::Log::info(std::string("ShowInterstitial: ") + (shown ? "true" : "false"));
    co_return shown;
}

engine::Task<bool> AdLogic::ShowRewarded(RewardedAdFrom from) {
    auto show = AdMng::Instance().ShowRewarded(Placement(from));
    const bool earned = co_await show;
    if (earned && from != RewardedAdFrom::DailyRewardDouble) {
        const int cash = CalcRVCash(from);
        DataMng::Instance().PlayerData.addCash(cash);
        RewardedAdRewardTrackEvent e;
        e.From = from;
        e.RewardCash = cash;
        e.Trigger();
    }
    co_return earned;
}

std::string AdLogic::Placement(InterstitialAdFrom from) {
    return "interstitial-" + std::to_string(static_cast<int>(from));
}

std::string AdLogic::Placement(RewardedAdFrom from) {
    return "rewarded-" + std::to_string(static_cast<int>(from));
}

int AdLogic::CalcRVCash(RewardedAdFrom from) {
    switch (from) {
        case RewardedAdFrom::LevelClear:
            return RemoteConfigParam::GetInt("RVLevelClearCash", 40);
        case RewardedAdFrom::ChapterClear:
            return RemoteConfigParam::GetInt("RVChapterCash", 40);
        case RewardedAdFrom::DCClear:
            return RemoteConfigParam::GetInt("RVDCCash", 50);
        case RewardedAdFrom::GameButton:
        case RewardedAdFrom::CloseIAPShop:
            return RemoteConfigParam::GetInt("RVGameCash", 40);
        default:
            return 0;
    }
}

bool AdLogic::IsRVAvailable() const {
    return AdMng::Instance().IsRewardedAvailable();
}

}  // namespace Quorrel
