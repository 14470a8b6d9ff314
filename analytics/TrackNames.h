/*
 * Turns enumeration values into the text sent to the analytics services, with one TrackName
 * overload per enumeration. Small or sparse ones use a switch or a comparison, the others a table
 * indexed by the numeric value. A value without a name comes back as its decimal number, so no
 * overload fails.
 */
#pragma once

#include <string>

#include "foundation/analytics/TrackPayloadEnums.h"
#include "foundation/tracking/ItemKind.h"
#include "foundation/tracking/LevelKind.h"

namespace Quorrel {

// The services receive enumeration values as their member names.
inline std::string TrackName(ItemKind kind) {
    switch (kind) {
        case ItemKind::Hint:
            return "Hint";
        case ItemKind::Grid:
            return "Grid";
        case ItemKind::Shuffle:
            return "Shuffle";
    }
    // Reached only by a value outside the listed cases, for example one cast from an integer.
    // Leaving out a default label lets compilers warn when a new member has no case.
    return std::to_string(static_cast<int>(kind));
}

inline std::string TrackName(LevelKind kind) {
    switch (kind) {
        case LevelKind::None:
            return "None";
        case LevelKind::Regular:
            return "Regular";
        case LevelKind::DC:
            return "DC";
    }
    return std::to_string(static_cast<int>(kind));
}

inline std::string TrackName(RewardedAdFrom from) {
    switch (from) {
        case RewardedAdFrom::LevelClear:
            return "LevelClear";
        case RewardedAdFrom::ChapterClear:
            return "ChapterClear";
        case RewardedAdFrom::DCClear:
            return "DCClear";
        case RewardedAdFrom::GameButton:
            return "GameButton";
        case RewardedAdFrom::CloseIAPShop:
            return "CloseIAPShop";
        case RewardedAdFrom::DailyRewardDouble:
            return "DailyRewardDouble";
        case RewardedAdFrom::Life:
            return "Life";
    }
    return std::to_string(static_cast<int>(from));
}

inline std::string TrackName(OpenShopUIFrom from) {
    // The position in the table is the enumeration's numeric value: 0 gives "HintWithoutCash" and
    // 12 gives "SimpleShopUI". A member inserted in the middle of the enumeration needs its name
    // at the same place here, or the later ones are reported under wrong names.
    static const char* const names[] = {
        "HintWithoutCash",       "MagnetWithoutCash", "ShuffleWithoutCash", "OutOfSpaceWithoutCash",
        "OutOfTimeWithoutCash",  "MainButton",        "GameButton",         "CalButton",
        "PlayExpireWithoutCash", "RemoveAdUI",        "PartUnlock",         "Energy",
        "SimpleShopUI"};
    const int i = static_cast<int>(from);
    // The bound repeats the table's length and must grow with it; 13 and -1 come back as "13" and
    // "-1".
    return i >= 0 && i < 13 ? names[i] : std::to_string(i);
}

inline std::string TrackName(OpenLimitedSaleUIFrom from) {
    static const char* const names[] = {"FirstPop", "MainButton", "GameButton"};
    const int i = static_cast<int>(from);
    return i >= 0 && i < 3 ? names[i] : std::to_string(i);
}

inline std::string TrackName(OpenRemoveAdUIFrom from) {
    // Pop is the one named source; any other value is sent as its number.
    return from == OpenRemoveAdUIFrom::Pop ? "Pop" : std::to_string(static_cast<int>(from));
}

inline std::string TrackName(OpenPiggyBankUIFrom from) {
    static const char* const names[] = {"MainButton", "NextButton"};
    const int i = static_cast<int>(from);
    return i >= 0 && i < 2 ? names[i] : std::to_string(i);
}

inline std::string TrackName(InterstitialAdFrom from) {
    static const char* const names[] = {"LevelSucc", "LevelFailOutOfCell", "LevelQuit", "InLevel"};
    const int i = static_cast<int>(from);
    // With four names, 3 gives "InLevel" and 4 gives "4".
    return i >= 0 && i < 4 ? names[i] : std::to_string(i);
}

inline std::string TrackName(SocialType type) {
    static const char* const names[] = {"None", "Facebook", "Apple"};
    const int i = static_cast<int>(type);
    return i >= 0 && i < 3 ? names[i] : std::to_string(i);
}

}  // namespace Quorrel
