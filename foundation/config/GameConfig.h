#pragma once

#include <array>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "events/RankActivityStrategy.h"
#include "foundation/config/RemoteConfigParam.h"
#include "foundation/data/RewardData.h"

namespace Quorrel {

/// The game's constants; values the remote configuration may override are functions that read
/// it at every use, with the built-in default written here. Features add their own nested
/// classes.
class GameConfig {
  public:
    /// Group folder of the table resources.
    static constexpr int TableGroup = 0;
    /// The shop sells the IapShop rows of this price group.
    static constexpr int IapShopTableItemPriceGroup = 3;
    static constexpr int InitCash = 200;
    static constexpr int InitShuffleNum = 2;
    static constexpr int InitHintNum = 2;
    static constexpr int InitGridNum = 2;
    /// Coin prices of one tool when none is in stock.
    static constexpr int HintCash = 200;
    static constexpr int GridCash = 200;
    static constexpr int ShuffleCash = 60;
    /// Coins in a chapter's reward box.
    static constexpr int ChapterReward = 50;
    /// Coin prices of continuing on the out-of-space screen.
    static constexpr int PlayOnHintCost = 200;
    static constexpr int PlayOnGridCost = 200;
    /// Seconds left from which the daily level's clock turns red.
    static constexpr int DCChangeTime = 10;
    static constexpr int DCAddTimeCost = 99;
    /// Seconds on the daily level's clock after extra time is bought.
    static constexpr int DCFailAddTime = 10;
    /// Coins per life when the lives are bought back: a refill costs EnergyMax x 25.
    static constexpr int ExchangePerLifeCash = 25;
    /// Seconds per refilled life.
    static constexpr int LifeRecoverTime = 1800;
    /// Minutes of unlimited lives granted on the very first open.
    static constexpr int InitUnlimitedLifeTime = 60;
    /// Tracking-permission pre-prompt: from this level, with these days between prompts.
    static constexpr int TrackingPopLevel = 15;
    static constexpr int TrackingPopIntervalDay = 3;
    /// The reward for allowing tracking.
    static inline const std::vector<RewardData> trackingRewardList = {
        {RewardType::Cash, 150}, {RewardType::Hint, 2}, {RewardType::Shuffle, 1}};
    static constexpr int OfferBeginnerLevel = 20;
    // Offer and prompt intervals in milliseconds.
    static constexpr int OfferDuration = 86400000;
    static constexpr int OfferCdTimeMin = 172800000;
    static constexpr int OfferCdTimeMax = 259200000;
    static constexpr int RemoveAdTipInterval = 259200000;
    static constexpr int TurnOnNotificationInterval = 259200000;
    static constexpr int UpdateVersionRewardCash = 100;
    /// Coin unit of the player segments and the daily bonus.
    static constexpr int UnitCashNum = 100;
    static inline const std::string IAPPiggyBankName = "piggyBank";
    static constexpr bool HasPiggyBank = true;
    /// The piggy bank shows above this level.
    static constexpr int piggyBankLevelLimit = 6;
    static constexpr int bankCashOnce = 50;
    static constexpr int piggyBankMax = 1500;
    /// Bank level from which the piggy bank can be bought.
    static constexpr int piggyBankBuyLimit = 750;
    /// The offline level generators are running.
    static inline bool IsGeneratingLevel = false;
    static constexpr int ChapterLevelNum = 10;
    /// Milliseconds within which matches count as a combo for the combo sound.
    static constexpr int ComboSoundInterval = 4000;
    /// Level from which the menu offers the cloud save.
    static constexpr int SaveLoadUnlockLevel = 99999;

    /// Maximum lives: at least one, and few enough that a refill's price is a number.
    static int EnergyMax() {
        return RemoteConfigParam::GetInt("EnergyMax", 8, 1,
                                         std::numeric_limits<int>::max() / ExchangePerLifeCash);
    }
    /// Continuing with a full tray uses hints (price PlayOnHintCost); false: the take-out tool.
    static bool OutOfSpaceUseHint() { return RemoteConfigParam::GetBool("OutOfSpaceUseHint", true); }
    /// Product name of ad removal.
    static std::string NoAdName() { return RemoteConfigParam::GetString("NoAdName", "noAd"); }
    /// A level whose second stage holds tiles is played as that stage alone.
    static bool IsOnlyLevel2() { return RemoteConfigParam::GetBool("IsOnlyLevel2", true); }
    /// False: regular levels are re-typed from their seeds before play.
    static bool IsGameTileFixed() { return RemoteConfigParam::GetBool("IsGameTileFixed", true); }
    /// The tutorials run.
    static bool IsGuide() { return RemoteConfigParam::GetBool("IsGuide", true); }
    static bool IsComboSound() { return RemoteConfigParam::GetBool("IsComboSound", true); }
    /// Layout switch of the level-clear screen's video button.
    static bool IsLevelClearRVBtnDown() { return RemoteConfigParam::GetBool("IsLevelClearRVBtnDown", false); }

    /// Difficulty adaptation of regular and daily levels.
    class AutoAdjust {
      public:
        static constexpr bool IsRegularAdjust = true;
        static constexpr bool IsRegularAdjustByPlayer = true;
        static constexpr int RegularAdjustLevelNum = 5;
        static constexpr int RegularAdjustStartLevel = 101;
        static constexpr int RegularDiffMax = 2;
        static constexpr bool IsDCAutoAdjust = true;
        static constexpr std::array<int, 2> DCFailureNumRange = {2, 4};
        static constexpr int DCAdjustLevelNum = 5;
    };

    /// The daily challenge.
    class DC {
      public:
        /// Coins to open a missed past day.
        static constexpr int ExpireCash = 80;
        /// Finished days of a month -> coins of its box; the order is the order of the boxes.
        static constexpr std::array<std::pair<int, int>, 3> Star2Cash = {{{5, 100}, {15, 300}, {31, 500}}};
        /// Seconds between the interstitials inside a daily level; none would show one each frame.
        static int ShowAdInterval() {
            return RemoteConfigParam::GetInt("DCInLevelAdInterval", 90, 1, std::numeric_limits<int>::max());
        }
        /// Player level from which the daily challenge is open.
        static int UnlockLevel() { return RemoteConfigParam::GetInt("DCUnlockLevel", 23); }
    };

    /// The ad policy's numbers, read from the remote configuration at each use.
    class Ad {
      public:
        class Banner {
          public:
            /// Player level from which banners show.
            static int Level() { return RemoteConfigParam::GetInt("AdBannerLevel", 30); }
        };
        class Interstitial {
          public:
            /// Player level from which interstitials show.
            static int Level() { return RemoteConfigParam::GetInt("AdInterstitialLevel", 30); }
            /// Least milliseconds between two interstitials handed to the ad manager.
            static int Interval() { return RemoteConfigParam::GetInt("AdInterstitialInterval", 30000); }
        };
        class RewardedVideo {
          public:
            /// Daily caps by least player level, in the order the configuration lists them.
            using LevelCounts = std::vector<std::pair<int, int>>;
            static LevelCounts LevelCountMap();
            /// The map as delivered: a JSON object, or its text. Members whose name is not a
            /// level or whose value is not a count are left out, logged.
            static LevelCounts ParseLevelCountMap(const nlohmann::json& delivered);
            static int GameCash() { return RemoteConfigParam::GetInt("RVGameCash", 40); }
            static int LevelClearCash() { return RemoteConfigParam::GetInt("RVLevelClearCash", 40); }
            static int ChapterCash() { return RemoteConfigParam::GetInt("RVChapterCash", 40); }
            static int DCCash() { return RemoteConfigParam::GetInt("RVDCCash", 50); }
            static constexpr int PaidUserCount = 3;
            static constexpr int GameAppearCashLimit = 300;
            static inline bool IsDailyRewardDouble = true;
        };
        static inline int RemoveAdLevel = 6;
        static bool IsShowInAfterRVAtClear() {
            return RemoteConfigParam::GetBool("IsShowInAfterRVAtClear", true);
        }
    };

    class CrossPromotion {
      public:
        /// Cross-promotion on the level-clear screen.
        static bool ClearIsOpen() { return RemoteConfigParam::GetBool("CrossPromotionClearIsOpen", true); }
        /// Level from which the home page shows the cross-promotion block: the banner level as
        /// it was at the first use, kept for the rest of the process.
        static int MainBlockStartLevel();
    };

    class RankActivity {
      public:
        /// The player level from which the league is open.
        static constexpr int OpenLevel = 30;
        static constexpr RankActivityStrategy Strategy() { return RankActivityStrategy::InTurn; }
    };

    class Rate {
      public:
        /// Coins for rating the game.
        static constexpr int Cash = 300;
        /// Levels at which the rate-us prompt may appear.
        static constexpr std::array<int, 3> PopLevels = {11, 51, 201};
    };

    /// Zir Oder: a room race to a number of won levels; the first three are paid.
    class VadEridActivity {
      public:
        static constexpr int UnlockLevel = 36;
        static bool IsActive() { return RemoteConfigParam::GetBool("IsVadEridOpen", true); }
        /// The won levels that finish a race.
        static int RaceLevels() { return RemoteConfigParam::GetInt("VadEridLevelNum", 15); }
        /// Shown by the start-reward dialog only; joining pays nothing.
        static inline const RewardData StartReward{RewardType::UnlimitedLife, 60};
        static inline const std::vector<RewardData> WinRewardList = {{RewardType::UnlimitedLife, 60},
                                                                     {RewardType::Grid, 1},
                                                                     {RewardType::Hint, 1},
                                                                     {RewardType::Shuffle, 1}};
        static inline const std::vector<RewardData> SecondRewardList = {
            {RewardType::UnlimitedLife, 30}, {RewardType::Grid, 1}, {RewardType::Shuffle, 1}};
        static inline const std::vector<RewardData> ThirdRewardList = {{RewardType::UnlimitedLife, 30},
                                                                       {RewardType::Grid, 1}};
    };

    /// Vud Udad: a room race of fixed length scored in suns; joining pays, first place wins.
    class RedUzavActivity {
      public:
        static constexpr int UnlockLevel = 100;
        static bool IsActive() { return RemoteConfigParam::GetBool("IsRedUzavOpen", true); }
        static inline const RewardData StartReward{RewardType::UnlimitedLife, 60};
        static inline const std::vector<RewardData> WinRewardList = {
            {RewardType::Cash, 150}, {RewardType::Grid, 1}, {RewardType::Hint, 1}, {RewardType::Shuffle, 1}};
    };
};

}  // namespace Quorrel
