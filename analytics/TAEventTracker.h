#pragma once

#include <optional>
#include <string>

#include "foundation/data/JsonMapper.h"
#include "foundation/tracking/ItemKind.h"

namespace Vastrel::Track {
class TrackEvent;
}

namespace Quorrel {

class LevelTrackEvent;

/// Turns the analytics bus's level, economy and start-up events into product-analytics events
/// and keeps the super properties every event carries.
class TAEventTracker {
  public:
    using Properties = Vastrel::Data::Json;
    using TrackEvent = Vastrel::Track::TrackEvent;

    /// Subscribes the handlers (Low, after the statistics) when product analytics is switched on.
    void Init();

    void LogCashGet(const std::string& type, const std::string& param, int num);
    void LogItemGet(ItemKind kind, const std::string& type, const std::string& param, int num);
    void LogCashConsume(const std::string& type, const std::string& param, int num);
    void LogItemConsume(ItemKind kind, const std::string& type, const std::string& param, int num);
    /// Up to four gains, each only when its amount is not 0.
    void LogGet(const std::string& type, const std::string& name, int rewardCash, int hintNum, int gridNum,
                int shuffleNum);

    /// Sends "payment_open" and remembers its map in the screen's field.
    void LogOpenUI(const std::string& from, const std::string& name, std::optional<Properties>& dicParams);
    /// Sends "payment_click" from the screen's remembered opening and remembers the click.
    void LogClickItem(const std::optional<Properties>& dicParams, const std::string& name);
    void LogIapBuySucc(const std::string& name, const std::string& transactionId, float price);

    std::optional<Properties> shopParams, limitedSaleParams, removeAdParams, simpleShopParams;
    std::optional<Properties> buySuccParams;
    std::optional<Properties> dailyRewardParams;
    std::optional<Properties> piggyBankParams;
    bool isSetSuperProp = false;
    bool isOrganic = true;
    Properties levelStartProperties = Properties::object();

  private:
    void SetSuperProp();
    void UpdateSuperProp();
    void LogLevel(const std::string& eventName, LevelTrackEvent& e);
    /// "level_kind", "level_id" and "playing_level_id" appended to the map.
    static void AddLevelContext(Properties& props);

    void OnAppOpen(TrackEvent& e);
    void OnLevelStart(TrackEvent& e);
    void OnLevelSucc(TrackEvent& e);
    void OnLevelFailTimeout(TrackEvent& e);
    void OnLevelFailOutOfCell(TrackEvent& e);
    void OnLevelQuit(TrackEvent& e);
    void OnShuffle(TrackEvent& e);
    void OnHint(TrackEvent& e);
    void OnGrid(TrackEvent& e);
    void OnDCPlayExpire(TrackEvent& e);
    void OnOutOfCellContinue(TrackEvent& e);
    void OnTimeoutContinue(TrackEvent& e);
    void OnRefillEnergy(TrackEvent& e);
    void OnIAPBuySucc(TrackEvent& e);
    void OnPlayerInit(TrackEvent& e);
    void OnDailyReward(TrackEvent& e);
    void OnChapterReward(TrackEvent& e);
    void OnRewardedAdReward(TrackEvent& e);
    void OnRateReward(TrackEvent& e);
    void OnDCReward(TrackEvent& e);
    void OnUpdateVersionReward(TrackEvent& e);
    void OnATTReward(TrackEvent& e);
    void OnRankReward(TrackEvent& e);
    void OnLoopStageReward(TrackEvent& e);
    void OnRedUzavRankReward(TrackEvent& e);
    void OnVadEridRankReward(TrackEvent& e);
    void OnRemoteConfigFetchDone(TrackEvent& e);
    void OnInterstitialAd(TrackEvent& e);
    void OnOpenShopUI(TrackEvent& e);
    void OnClickShopItem(TrackEvent& e);
    void OnOpenSimpleShopUI(TrackEvent& e);
    void OnClickSimpleShopItem(TrackEvent& e);
    void OnOpenLimitedSaleUI(TrackEvent& e);
    void OnClickLimitedSaleItem(TrackEvent& e);
    void OnOpenRemoveAdUI(TrackEvent& e);
    void OnClickRemoveAdItem(TrackEvent& e);
    void OnDailyRewardOpen(TrackEvent& e);
    void OnDailyRewardRVClick(TrackEvent& e);
    void OnOpenPiggyBankUI(TrackEvent& e);
    void OnClickPiggyBankItem(TrackEvent& e);
    void OnSyncSave(TrackEvent& e);
    void OnSyncLoad(TrackEvent& e);

    /// The three tool events share one mapping.
    void LogToolUse(TrackEvent& e, const char* label, const std::string& type, ItemKind kind);
};

}  // namespace Quorrel
