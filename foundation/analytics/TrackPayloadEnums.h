/*
 * Fixes the numbers that analytics payloads use for where a screen was opened from, why an ad was
 * not shown and similar choices. The values are written out so that reordering the names cannot
 * shift them; a new name needs an unused number.
 */
#pragma once

namespace Quorrel {

// Payload enumerations of analytics events; the log line and the trackers see their numbers.
enum class OpenShopUIFrom {
    // Events declare From{}, which is zero, so a shop event raised without setting From reports
    // this value.
    HintWithoutCash = 0,
    MagnetWithoutCash = 1,
    ShuffleWithoutCash = 2,
    OutOfSpaceWithoutCash = 3,
    OutOfTimeWithoutCash = 4,
    MainButton = 5,
    GameButton = 6,
    CalButton = 7,
    PlayExpireWithoutCash = 8,
    RemoveAdUI = 9,
    PartUnlock = 10,
    Energy = 11,
    SimpleShopUI = 12
};
enum class OpenLimitedSaleUIFrom { FirstPop = 0, MainButton = 1, GameButton = 2 };
enum class OpenPiggyBankUIFrom { MainButton = 0, NextButton = 1 };
enum class OpenRemoveAdUIFrom { Pop = 0 };
enum class InterstitialNotShowReason {
    None = 0,
    Level = 1,
    Interval = 2,
    Remove = 3,
    NoFill = 4,
    NoNetWork = 5
};
enum class InterstitialAdFrom { LevelSucc = 0, LevelFailOutOfCell = 1, LevelQuit = 2, InLevel = 3 };
enum class RewardedAdFrom {
    LevelClear = 0,
    ChapterClear = 1,
    DCClear = 2,
    GameButton = 3,
    CloseIAPShop = 4,
    DailyRewardDouble = 5,
    Life = 6
};
enum class SocialType { None = 0, Facebook = 1, Apple = 2 };
enum class TrackConversionPlatform { AF = 0, Kochava = 1 };

}  // namespace Quorrel
