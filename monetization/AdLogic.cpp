/*
 * Decides when banners, interstitials and rewarded videos may appear, and keeps the daily count of
 * rewarded videos. Banners are driven by an event: each check looks at the top screen, the whole
 * screen stack and the player, then shows or hides. Interstitials pass a row of checks whose first
 * failure becomes the reported reason. Rewarded videos raise their event, count towards the day's
 * cap and pay coins by where they were started. The count rolls over lazily, whenever it is read
 * or raised on a new day.
 */
#include "monetization/AdLogic.h"

#include <cmath>
#include <limits>

#include "engine/core/Log.h"
#include "foundation/analytics/AdTrackEvents.h"
#include "foundation/analytics/FrameworkTrackEvents.h"
#include "foundation/analytics/RewardTrackEvents.h"
#include "foundation/analytics/TrackEventMng.h"
#include "foundation/clock/DateTimeUtil.h"
#include "foundation/config/GameConfig.h"
#include "foundation/core/AppStartState.h"
#include "foundation/core/Util.h"
#include "foundation/core/VibrationMng.h"
#include "foundation/data/DataMng.h"
#include "foundation/registry/LogicMng.h"
#include "level/LevelClearUI.h"
#include "monetization/AdMng.h"
#include "ui/BaseUI.h"
#include "ui/UIManager.h"
#include "ui/UIName.h"

namespace Quorrel {

using Vastrel::Ad::AdMng;
using Vastrel::Track::TrackEventMng;
using Vastrel::UI::BaseUI;
using RV = GameConfig::Ad::RewardedVideo;

namespace {

bool isLevelClear(BaseUI* ui) {
    return ui && ui->uiName == UIName::LevelClearUI;
}

// The activity has to be both active and in one of these three states to keep the banner off the
// level-clear screen.
bool raceOnLevelClear(GActivityStatus status, bool active) {
    return active && (status == GActivityStatus::Ready || status == GActivityStatus::Go ||
                      status == GActivityStatus::Result);
}

}  // namespace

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
    auto* manager = Vastrel::UI::UIManager::Instance();
    const auto top = manager ? manager->GetTopUIName() : std::nullopt;
    BaseUI* curUI = top ? manager->GetUIByName(*top) : nullptr;
    // With no top screen yet, or before the app has started, the banner is left as it is, neither
    // shown nor hidden.
    if (!curUI || !Vastrel::AppStartState::IsStarted) return;
    if (!curUI->IsShowBanner || !IsShowBannerAtUIStack() || !canShowBanner(curUI)) {
        hideBanner();
        return;
    }
    if (ProcessBlockAdUIBanner(curUI)) return;
    showBanner(curUI);
}

// A single screen that refuses banners is enough, even when it lies under others; names with no
// screen behind them are skipped. The manager must exist, which OnCheckBanner has established by
// finding a top screen.
bool AdLogic::IsShowBannerAtUIStack() {
    auto* manager = Vastrel::UI::UIManager::Instance();
    for (const auto& name : manager->GetStackUINames()) {
        BaseUI* ui = manager->GetUIByName(name);
        if (ui && !ui->IsShowBanner) return false;
    }
    return true;
}

bool AdLogic::canShowBanner(BaseUI* curUI) {
    if (isLevelClear(curUI)) {
        auto& logics = LogicMng::Instance();
        if (raceOnLevelClear(logics.RedUzavLogic.activity.status,
                             logics.RedUzavLogic.checkLevelClearActive()))
            return false;
        if (raceOnLevelClear(logics.VadEridLogic.activity.status,
                             logics.VadEridLogic.checkLevelClearActive()))
            return false;
    }
    const auto& player = DataMng::Instance().PlayerData;
    return player.Level >= GameConfig::Ad::Banner::Level() && !player.IsRemoveAd();
}

bool AdLogic::ProcessBlockAdUIBanner(BaseUI* curUI) {
    if (!GameConfig::CrossPromotion::ClearIsOpen() || !isLevelClear(curUI)) return false;
    auto* levelClear = dynamic_cast<LevelClearUI*>(curUI);
    if (!levelClear) return false;
    // Hidden before the block ad is tried, so the two don't show together. If ShowBlockAd returns
    // false, OnCheckBanner goes on to showBanner, which brings the banner back.
    hideBanner();
    return levelClear->ShowBlockAd();
}

void AdLogic::showBanner(BaseUI* curUI) {
    if (!canShowBanner(curUI)) return;
    AdMng::Instance().ShowBanner();
    engine::Log::info("AdLogic Banner Show");
}

void AdLogic::hideBanner() {
    AdMng::Instance().HideBanner();
    engine::Log::info("AdLogic Banner Hide");
}

engine::Task<bool> AdLogic::ShowInterstitial(InterstitialAdFrom from) {
    // Taken before the ad, so the event carries the moment of the request and not the moment the
    // ad was closed. The event goes out for refused requests too, with their reason.
    const int64_t start = Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC();
    auto inner = InnerShowInterstitial();
    const bool shown = co_await inner;
    IsInterstitialShowed = shown;
    engine::Log::info(std::string("ShowInterstitial: ") + (shown ? "True" : "False"));
    InterstitialAdTrackEvent e;
    e.IsShow = shown;
    e.NotShowReason = interstitialNotShowReason;
    e.ShowTime = start;
    e.From = from;
    e.Trigger();
    co_return shown;
}

// The order of the checks decides what is reported: an offline player below the required level
// yields NoNetWork, not Level.
engine::Task<bool> AdLogic::InnerShowInterstitial() {
    if (!Vastrel::Util::IsInternetReachable()) {
        interstitialNotShowReason = InterstitialNotShowReason::NoNetWork;
        co_return false;
    }
    // Clears the reason left by an earlier call, so a successful show reports None.
    interstitialNotShowReason = InterstitialNotShowReason::None;
    const auto& player = DataMng::Instance().PlayerData;
    if (player.Level < GameConfig::Ad::Interstitial::Level()) {
        interstitialNotShowReason = InterstitialNotShowReason::Level;
        co_return false;
    }
    if (player.IsRemoveAd()) {
        interstitialNotShowReason = InterstitialNotShowReason::Remove;
        co_return false;
    }
    const int64_t now = Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC();
    // Both times are in milliseconds: with an interval of 60000, a request 45000 after the last
    // one is refused, and one exactly 60000 after it passes.
    if (now - lastShowInterstitialTime < GameConfig::Ad::Interstitial::Interval()) {
        interstitialNotShowReason = InterstitialNotShowReason::Interval;
        co_return false;
    }
    // Stamped before the ad is shown, so an attempt that finds no ad also starts the interval, and
    // a second request made while this one is waiting is measured against it.
    lastShowInterstitialTime = now;
    Vastrel::VibrationMng::Instance().Release();
    auto show = AdMng::Instance().ShowInterstitial();
    const bool shown = co_await show;
    // Undoes the release made before the ad, whether or not one was shown; an early return placed
    // between the two would leave vibration released.
    Vastrel::VibrationMng::Instance().Init();
    if (!shown) interstitialNotShowReason = InterstitialNotShowReason::NoFill;
    co_return shown;
}

engine::Task<bool> AdLogic::ShowRewarded(RewardedAdFrom from) {
    const int64_t start = Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC();
    Vastrel::VibrationMng::Instance().Release();
    auto show = AdMng::Instance().ShowRewarded();
    const bool earned = co_await show;
    Vastrel::VibrationMng::Instance().Init();
    RewardedAdTrackEvent shownEvent;
    shownEvent.ShowTime = start;
    // Zero marks a video that ended without a reward; the event is raised either way.
    shownEvent.earnedRewardTime = earned ? Vastrel::DateTimeUtil::GetCurrentMillisecondsInUTC() : 0;
    shownEvent.Trigger();
    if (earned) {
        AddTodayWatchedCount();
        // The daily reward's doubling counts towards the cap but gets no coins or reward event
        // here. A video watched for a life does pass through, with a cash amount of 0.
        if (from != RewardedAdFrom::DailyRewardDouble) {
            const int cash = CalcRVCash(from);
            DataMng::Instance().PlayerData.addCash(cash, true);
            RewardedAdRewardTrackEvent reward;
            reward.From = from;
            reward.RewardCash = cash;
            reward.Trigger();
        }
    }
    co_return earned;
}

int AdLogic::CalcRVCash(RewardedAdFrom from) {
    switch (from) {
        case RewardedAdFrom::LevelClear:
            return RV::LevelClearCash();
        case RewardedAdFrom::ChapterClear:
            return RV::ChapterCash();
        case RewardedAdFrom::DCClear:
            return RV::DCCash();
        case RewardedAdFrom::GameButton:
        case RewardedAdFrom::CloseIAPShop:
            return RV::GameCash();
        case RewardedAdFrom::DailyRewardDouble:
        case RewardedAdFrom::Life:
            return 0;
    }
    // Reached only by a value outside the listed ones; it pays nothing.
    return 0;
}

bool AdLogic::CanWatchRV() {
    const auto& player = DataMng::Instance().PlayerData;
    int cap = GetShowCountByLevel(player.Level);
    // Buyers get their own cap only where the level's cap is 4 or more; a level cap of 3 stays 3
    // for them. A player whose one purchase was the ad removal is treated as a non-buyer.
    if (player.IsBought() && !IsOnlyBuyRemoveAd() && cap >= 4) cap = RV::PaidUserCount;
    return GetTodayWatchedCount() < cap;
}

bool AdLogic::CanWatchRVInGame() {
    // The balance must be below the limit; exactly at it, the offer is already withheld.
    return CanWatchRV() && DataMng::Instance().PlayerData.Cash < RV::GameAppearCashLimit && IsRVAvailable();
}

bool AdLogic::IsRVAvailable() {
    return AdMng::Instance().IsRewardedAvailable();
}

int AdLogic::GetShowCountByLevel(int level) {
    int cap = 0;
    // Each entry that fits overwrites the one before, so the entries must come in rising order of
    // level. With 1 to 2, 10 to 4 and 30 to 6, level 12 gets 4; a level below the first entry gets
    // 0.
    for (const auto& [least, count] : RV::LevelCountMap())
        if (least <= level) cap = count;
    return cap;
}

bool AdLogic::IsOnlyBuyRemoveAd() {
    auto& data = DataMng::Instance();
    // With exactly one payment, the total spent equals that purchase's price, which is what lets
    // the loop below recognise the product by price alone.
    if (data.StatData.PayNum != 1 || !data.PlayerData.IsRemoveAd()) return false;
    const float paid = data.StatData.Dollar;
    // The tolerance is the smallest positive float, so in effect the two prices must be equal.
    for (const auto* row : LogicMng::Instance().IAPLogic.getAllIapShopElementByGroup())
        if (row->Kind == "nonconsumable" &&
            std::fabs(row->Price - paid) <= std::numeric_limits<float>::denorm_min())
            return true;
    return false;
}

void AdLogic::UpdateTodayWatchedData() {
    auto& other = DataMng::Instance().OtherData;
    const auto now = Vastrel::DateTimeUtil::Now();
    // Any difference in days resets the count, including a device clock set back to an earlier
    // day.
    if (Vastrel::DateTimeUtil::CalcDiffDay(other.VideoRewardTime, now) == 0) return;
    other.VideoRewardTime = now;
    other.VideoRewardCount = 0;
    other.Save();
}

int AdLogic::GetTodayWatchedCount() {
    UpdateTodayWatchedData();
    return DataMng::Instance().OtherData.VideoRewardCount;
}

void AdLogic::AddTodayWatchedCount() {
    // Rolls the day over before counting, so the first video after midnight makes the count 1
    // instead of adding to yesterday's.
    UpdateTodayWatchedData();
    auto& other = DataMng::Instance().OtherData;
    ++other.VideoRewardCount;
    const std::string key = Vastrel::DateTimeUtil::Now().ToString("yyyyMMdd");
    bool found = false;
    // Besides today's counter, a history keeps one entry per day: today's is raised if present and
    // added with 1 if not. CalcLast7DayWatchRVAverage reads it by the same key format.
    for (auto& day : other.RVDateCounts)
        if (day.Date == key) {
            ++day.Count;
            found = true;
            break;
        }
    if (!found) other.RVDateCounts.push_back({key, 1});
    other.Save();
}

// Averages over the days that have an entry, not over seven, with today included. Entries of 3 and
// 4 on two days give 7 / 2, cut to 3; with no entries the result is 0.
int AdLogic::CalcLast7DayWatchRVAverage() {
    const auto& other = DataMng::Instance().OtherData;
    const auto now = Vastrel::DateTimeUtil::Now();
    int sum = 0, days = 0;
    for (int back = 0; back < 7; ++back) {
        const std::string key = now.AddDays(-back).ToString("yyyyMMdd");
        for (const auto& day : other.RVDateCounts)
            if (day.Date == key) {
                sum += day.Count;
                ++days;
                break;
            }
    }
    return days == 0 ? 0 : sum / days;
}

}  // namespace Quorrel
