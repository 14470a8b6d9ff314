/*
 * Names the analytics events as compile-time strings. An event class passes one of these constants
 * to its constructor, which copies it into the event, and the bus finds listeners by comparing
 * that text exactly, case included. A raiser and a listener meet only if both use the same string,
 * which is why both should take it from here. The class has no state and shares its short name
 * with the framework class it derives from, so the namespace tells the two apart.
 */
#pragma once

#include <string_view>

#include "foundation/analytics/FrameworkTrackEventType.h"

namespace Quorrel {

/// Every analytics type string of the game, the framework's included through the base class.
/// Each value equals its constant's name.
class TrackEventType : public Vastrel::Track::TrackEventType {
  public:
    // Raised by GameStart near the end of its start sequence, after IsStarted is set, so listeners
    // registered during the start receive it.
    static constexpr std::string_view AppOpen = "AppOpen";
    static constexpr std::string_view RemoteConfigFetchDone = "RemoteConfigFetchDone";
    static constexpr std::string_view LevelUp = "LevelUp";
    static constexpr std::string_view LevelStart = "LevelStart";
    static constexpr std::string_view LevelSucc = "LevelSucc";
    static constexpr std::string_view LevelFailTimeout = "LevelFailTimeout";
    static constexpr std::string_view LevelFailOutOfCell = "LevelFailOutOfCell";
    static constexpr std::string_view LevelQuit = "LevelQuit";
    // The event of this type carries the name, rewards, transaction id and price; the receipt
    // travels separately under IAPReceipt, whose log line masks it.
    static constexpr std::string_view IAPBuySucc = "IAPBuySucc";
    static constexpr std::string_view IAPReceipt = "IAPReceipt";
    // Shuffle, Hint and Grid share one payload, CostCash and IsUseCash, through the
    // ToolUseTrackEvent base, so a field added to its jsonFields appears in all three.
    static constexpr std::string_view Shuffle = "Shuffle";
    static constexpr std::string_view Hint = "Hint";
    static constexpr std::string_view Grid = "Grid";
    static constexpr std::string_view DCPlayExpire = "DCPlayExpire";
    static constexpr std::string_view OutOfCellContinue = "OutOfCellContinue";
    static constexpr std::string_view TimeoutContinue = "TimeoutContinue";
    static constexpr std::string_view RefillEnergy = "RefillEnergy";
    static constexpr std::string_view PlayerInit = "PlayerInit";
    static constexpr std::string_view DailyReward = "DailyReward";
    static constexpr std::string_view ChapterReward = "ChapterReward";
    static constexpr std::string_view RewardedAdReward = "RewardedAdReward";
    static constexpr std::string_view RateReward = "RateReward";
    static constexpr std::string_view DCReward = "DCReward";
    static constexpr std::string_view UpdateVersionReward = "UpdateVersionReward";
    static constexpr std::string_view ATTReward = "ATTReward";
    static constexpr std::string_view RankReward = "RankReward";
    static constexpr std::string_view LoopStageReward = "LoopStageReward";
    static constexpr std::string_view RedUzavRankReward = "RedUzavRankReward";
    static constexpr std::string_view VadEridRankReward = "VadEridRankReward";
    static constexpr std::string_view LevelStep = "LevelStep";
    static constexpr std::string_view SetBought = "SetBought";
    static constexpr std::string_view SetRemoveAd = "SetRemoveAd";
    static constexpr std::string_view SetRated = "SetRated";
    static constexpr std::string_view SetNotification = "SetNotification";
    static constexpr std::string_view RemoteConfigFetch = "RemoteConfigFetch";
    // The Open events of the shop, limited-sale, remove-ads and piggy-bank screens carry a From
    // value; the matching Close events carry nothing beyond the type.
    static constexpr std::string_view OpenShopUI = "OpenShopUI";
    static constexpr std::string_view CloseShopUI = "CloseShopUI";
    // The Click events of the shop, sale, remove-ads and piggy-bank screens take their payload, a
    // nullable Name, from ProductClickTrackEvent.
    static constexpr std::string_view ClickShopItem = "ClickShopItem";
    static constexpr std::string_view OpenLimitedSaleUI = "OpenLimitedSaleUI";
    static constexpr std::string_view CloseLimitedSaleUI = "CloseLimitedSaleUI";
    static constexpr std::string_view ClickLimitedSaleItem = "ClickLimitedSaleItem";
    static constexpr std::string_view OpenRemoveAdUI = "OpenRemoveAdUI";
    static constexpr std::string_view CloseRemoveAdUI = "CloseRemoveAdUI";
    static constexpr std::string_view ClickRemoveAdItem = "ClickRemoveAdItem";
    static constexpr std::string_view OpenSimpleShopUI = "OpenSimpleShopUI";
    static constexpr std::string_view CloseSimpleShopUI = "CloseSimpleShopUI";
    static constexpr std::string_view ClickSimpleShopItem = "ClickSimpleShopItem";
    static constexpr std::string_view DailyRewardOpen = "DailyRewardOpen";
    static constexpr std::string_view DailyRewardRVClick = "DailyRewardRVClick";
    static constexpr std::string_view InterstitialAd = "InterstitialAd";
    static constexpr std::string_view RewardedAd = "RewardedAd";
    static constexpr std::string_view ConversionData = "ConversionData";
    static constexpr std::string_view OpenPiggyBankUI = "OpenPiggyBankUI";
    static constexpr std::string_view ClickPiggyBankItem = "ClickPiggyBankItem";
    static constexpr std::string_view SyncSave = "SyncSave";
    static constexpr std::string_view SyncLoad = "SyncLoad";
};

}  // namespace Quorrel
