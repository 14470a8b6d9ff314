#pragma once

#include <array>
#include <string_view>

namespace Quorrel {

/// The kinds of pop-up the queue can show. A value's name is its row name in the "PopupOrder"
/// table and, but for RateUI, the name of the screen it opens.
enum class PopUpUIType {
    None = 0,
    DailyRewardUI = 1,
    DCUnlockUI = 2,
    OfferUI = 3,
    RankWindowUI = 4,
    RedUzavUI = 5,
    VadEridUI = 6,
    RedUzavStartUI = 7,
    VadEridStartUI = 8,
    CoffeeTimeUI = 9,
    RateUI = 10,
    RemoveAdUI = 11,
    DCRecommendUI = 12,
    AllowTrackingUI = 13
};

/// The value names, indexed by value.
inline constexpr std::array<std::string_view, 14> PopUpUITypeNames{
    "None",      "DailyRewardUI", "DCUnlockUI",     "OfferUI",        "RankWindowUI",
    "RedUzavUI", "VadEridUI",     "RedUzavStartUI", "VadEridStartUI", "CoffeeTimeUI",
    "RateUI",    "RemoveAdUI",    "DCRecommendUI",  "AllowTrackingUI"};

inline std::string_view PopUpUITypeName(PopUpUIType type) {
    const auto index = static_cast<size_t>(type);
    return index < PopUpUITypeNames.size() ? PopUpUITypeNames[index] : std::string_view("?");
}

}  // namespace Quorrel
