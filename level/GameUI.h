#pragma once

#include <functional>
#include <memory>
#include <optional>

#include "board/content/MatchLevelData.h"
#include "board/view/GameBoardHost.h"
#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "foundation/analytics/TrackPayloadEnums.h"
#include "foundation/data/ItemType.h"
#include "level/PuzzleType.h"
#include "ui/BaseUI.h"

namespace engine {
class Animator;
class Button;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

class BottomRegion;
class HintItem;
class PrepareTime;
class RemainingTime;
class RewardedVideoWidget;
class TileRegion;

/// The screen of a running level "GameUI": board and tray, the three tool buttons, the title,
/// the sun counter, the settings and shop buttons and the free-coins button. The level
/// controller opens it at every start; it waits for the start's pop-ups, starts the board and
/// opens taps in three phases (none, tiles only during its opening, all).
class GameUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(GameUI)

    engine::Text* LevelText = nullptr;
    engine::Button* SettingBtn = nullptr;
    engine::Button* HintBtn = nullptr;
    engine::Button* MagnetBtn = nullptr;
    engine::Button* ShuffleBtn = nullptr;
    engine::Button* ShopBtn = nullptr;
    /// The hint, take-out and shuffle buttons' displays.
    Quorrel::HintItem* HintItem = nullptr;
    Quorrel::HintItem* Magnet = nullptr;
    Quorrel::HintItem* Shuffle = nullptr;
    /// Optional parts: the countdown, the timed level's clock and the free-coins button.
    PrepareTime* prepareTime = nullptr;
    RemainingTime* remainingTime = nullptr;
    RewardedVideoWidget* rewardedVideoWidget = nullptr;
    TileRegion* tileRegion = nullptr;
    BottomRegion* bottomRegion = nullptr;
    engine::Node* sunNode = nullptr;
    engine::Text* sunText = nullptr;
    /// The notice shown before a daily level's in-level interstitial.
    engine::Animator* animAdIsComming = nullptr;
    /// The running level's content; dropped by clear().
    std::optional<MatchLevelData> levelData;

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void OnResume() override;
    void update() override;

    /// The level's start sequence (not awaited).
    void begin();
    /// Builds the running level's content again and redraws the sun counter; false, with the
    /// start undone, when the level has no content.
    bool initLevelData();
    void updateGoldenCount();
    /// Redraws the three tool buttons.
    void showUI();
    void setGameCanClick(bool canClick);
    void setWidgetCanClick(bool canClick);

    void OnHint();
    void OnMagnet();
    void OnShuffle();
    void OnSetting();
    void OnShop();
    void OnShare();
    void OnRotateHelp();

    /// The daily level's in-level interstitial: the notice, the ad, then `onShowAdEnd`.
    void ShowAd(std::function<void()> onShowAdEnd);
    /// Plays "Clear" (not awaited) and drops the level data.
    void clear();

  private:
    static engine::Task<void> BeginFlow(engine::Ref<GameUI> self, int run);
    static engine::Task<void> ShowAdFlow(engine::Ref<GameUI> self, std::function<void()> onShowAdEnd);
    /// The title of the running level: "Level 12", or the daily level's "Jan 7".
    void showTitle();
    /// A tool button may act: a tray, something on the board or in the take-out columns, taps open.
    bool toolsOpen() const;
    /// The tool cannot be paid for: the shop opens instead.
    bool openShopIfUnaffordable(ItemType type, OpenShopUIFrom from);

    /// The board reports to the level controller through this.
    GameBoardHost boardHost;
    /// Moves at every begin, so an earlier start sequence still waiting ends quietly.
    int beginRun = 0;
};

}  // namespace Quorrel
