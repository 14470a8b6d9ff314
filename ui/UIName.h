/*
 * Holds the screen names as compile-time string_view constants, with no state and no need for an
 * instance. A misspelled constant fails to compile, while a misspelled literal would only show up
 * when the name is used. The views point at string literals, so they stay valid for the whole run
 * and are cheap to copy. UIOpenEventParams and UICloseEventParams take their name as a
 * std::string, and a string_view does not convert to one implicitly, so a caller has to write
 * std::string(UIName::ShopUI). Because the text is also part of a template path, editing a value
 * changes which template it names.
 */
#pragma once

#include <string_view>

namespace Quorrel {

/// The game's screen names. Each value is also the screen's template, "UI/" + value, and equals
/// its constant's name, except LevelClearUI, whose template is "LevelclearUI".
struct UIName {
    // A constexpr static data member is implicitly inline since C++17, so this header can be
    // included from many sources without a separate definition of the constants.
    static constexpr std::string_view EditProfileUI = "EditProfileUI";
    static constexpr std::string_view CloudDataSelectUI = "CloudDataSelectUI";
    static constexpr std::string_view SaveLoadConfirmUI = "SaveLoadConfirmUI";
    static constexpr std::string_view SaveLoadUI = "SaveLoadUI";
    static constexpr std::string_view SignInUI = "SignInUI";
    static constexpr std::string_view CoffeeProgressUI = "CoffeeProgressUI";
    static constexpr std::string_view CoffeeTimeUI = "CoffeeTimeUI";
    static constexpr std::string_view LifeUI = "LifeUI";
    static constexpr std::string_view PiggyBankUI = "PiggyBankUI";
    static constexpr std::string_view RankResultUI = "RankResultUI";
    static constexpr std::string_view RankUI = "RankUI";
    static constexpr std::string_view RankWindowUI = "RankWindowUI";
    static constexpr std::string_view VadEridRewardUI = "VadEridRewardUI";
    static constexpr std::string_view VadEridStartUI = "VadEridStartUI";
    static constexpr std::string_view VadEridUI = "VadEridUI";
    static constexpr std::string_view RedUzavJoinUI = "RedUzavJoinUI";
    static constexpr std::string_view RedUzavStartUI = "RedUzavStartUI";
    static constexpr std::string_view RedUzavUI = "RedUzavUI";
    static constexpr std::string_view CheckLevelDataUI = "CheckLevelDataUI";
    static constexpr std::string_view FlyCashUI = "FlyCashUI";
    // This text is also the ending of DCGameUI and TimeMode_GameUI, so compare whole values:
    // searching for it inside a name would match all three.
    static constexpr std::string_view GameUI = "GameUI";
    static constexpr std::string_view DCGameUI = "DCGameUI";
    static constexpr std::string_view TimeMode_GameUI = "TimeMode_GameUI";
    static constexpr std::string_view MainUI = "MainUI";
    static constexpr std::string_view ExtraWordUI = "ExtraWordUI";
    static constexpr std::string_view NoticeUI = "NoticeUI";
    static constexpr std::string_view WaitingUI = "WaitingUI";
    static constexpr std::string_view ShopUI = "ShopUI";
    static constexpr std::string_view OfferUI = "OfferUI";
    static constexpr std::string_view TipUI = "TipUI";
    static constexpr std::string_view ExtraRewardUI = "ExtraRewardUI";
    static constexpr std::string_view DailyRewardUI = "DailyRewardUI";
    static constexpr std::string_view DCUnlockUI = "DCUnlockUI";
    static constexpr std::string_view DCRecommendUI = "DCRecommendUI";
    // This value lacks the UI ending, so a test that recognises screens by that suffix would miss
    // it.
    static constexpr std::string_view RotateHelp = "RotateHelp";
    static constexpr std::string_view CardSetsUI = "CardSetsUI";
    static constexpr std::string_view CardUI = "CardUI";
    static constexpr std::string_view CardInfoUI = "CardInfoUI";
    static constexpr std::string_view CardGroupEffectUI = "CardGroupEffectUI";
    static constexpr std::string_view CardGetUI = "CardGetUI";
    static constexpr std::string_view CardShardGetUI = "CardShardGetUI";
    static constexpr std::string_view AllowTrackingUI = "AllowTrackingUI";
    static constexpr std::string_view TrackRewardUI = "TrackRewardUI";
    static constexpr std::string_view BoxRewardUI = "BoxRewardUI";
    static constexpr std::string_view DCCalendarUI = "DCCalendarUI";
    static constexpr std::string_view GuideUI = "GuideUI";
    static constexpr std::string_view HelpUI = "HelpUI";
    // The small c matters: string_view comparison is case-sensitive, so a literal spelled like the
    // constant's name does not equal this value. Compare against the constant, and change the
    // value only together with the template's name.
    static constexpr std::string_view LevelClearUI = "LevelclearUI";
    static constexpr std::string_view LevelFailUI = "LevelFailUI";
    static constexpr std::string_view LevelQuitUI = "LevelQuitUI";
    static constexpr std::string_view LoadingUI = "LoadingUI";
    static constexpr std::string_view MenuUI = "MenuUI";
    static constexpr std::string_view NotificationGuideUI = "NotificationGuideUI";
    static constexpr std::string_view NotificationTurnOnUI = "NotificationTurnOnUI";
    static constexpr std::string_view OutOfSpaceUI = "OutOfSpaceUI";
    static constexpr std::string_view OutOfTimeUI = "OutOfTimeUI";
    static constexpr std::string_view RateCashUI = "RateCashUI";
    static constexpr std::string_view RateRewardUI = "RateRewardUI";
    static constexpr std::string_view RateUI = "RateUI";
    static constexpr std::string_view RemoveAdUI = "RemoveAdUI";
    static constexpr std::string_view RewardInfoUI = "RewardInfoUI";
    static constexpr std::string_view RewardedVideoDoneUI = "RewardedVideoDoneUI";
    static constexpr std::string_view RewardedVideoUI = "RewardedVideoUI";
    static constexpr std::string_view UpdateAppRewardUI = "UpdateAppRewardUI";
    static constexpr std::string_view UpdateAppUI = "UpdateAppUI";
};

}  // namespace Quorrel
