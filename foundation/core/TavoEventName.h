/*
 * Gathers the message names in one class, so senders and handlers use the same constant instead of
 * repeating text. The bus looks handlers up by the value, so a value that differs by one letter is
 * a separate message. Deriving from the framework's class makes its names usable through this one.
 */
#pragma once

#include <string_view>

#include "foundation/core/FrameworkTavoEventName.h"

namespace Quorrel {

/// The game's message names, with the framework's reachable through it too; each value equals
/// its constant's name.
class TavoEventName : public Vastrel::EventManager::TavoEventName {
  public:
    // Its payload class carries the target as a float, where 0.5 stands for half the bar.
    static constexpr std::string_view LoadingAnimTo = "LoadingAnimTo";
    static constexpr std::string_view UpdateCashBar = "UpdateCashBar";
    static constexpr std::string_view RefreshShopList = "RefreshShopList";
    static constexpr std::string_view ClearResult = "ClearResult";
    static constexpr std::string_view LevelGuideStart = "LevelGuideStart";
    static constexpr std::string_view TouchToy = "TouchToy";
    static constexpr std::string_view LevelGridGuide = "LevelGridGuide";
    static constexpr std::string_view LevelStep2Guide = "LevelStep2Guide";
    static constexpr std::string_view PressHint = "PressHint";
    static constexpr std::string_view PressGrid = "PressGrid";
    static constexpr std::string_view PressShuffle = "PressShuffle";
    static constexpr std::string_view TriggerCardBuyGuide = "TriggerCardBuyGuide";
    static constexpr std::string_view PressCardBuyGuide = "PressCardBuyGuide";
    static constexpr std::string_view StatusChange = "StatusChange";
    static constexpr std::string_view StatusTimerUpdate = "StatusTimerUpdate";
    static constexpr std::string_view StatusTimerFinished = "StatusTimerFinished";
    // The spelling is part of the key, so any literal use of this text has to match it exactly.
    static constexpr std::string_view CardInfoRefreshIamge = "CardInfoRefreshIamge";
    static constexpr std::string_view LevelRewardBoxOpen = "LevelRewardBoxOpen";
    static constexpr std::string_view CollectGemItem = "CollectGemItem";
    // Separate from CollectGemItem despite the shared ending, because lookup compares whole names.
    static constexpr std::string_view PopCollectGemItem = "PopCollectGemItem";
};

}  // namespace Quorrel
