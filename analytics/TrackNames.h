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

}  // namespace Quorrel
