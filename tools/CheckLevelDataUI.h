#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>

#include "board/content/MatchLevelData.h"
#include "board/view/GameBoardHost.h"
#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "ui/BaseUI.h"

namespace engine {
class Button;
class Image;
class InputField;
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

/// The level-check window: steps through the regular (or daily) levels by number, builds each
/// board exactly as the game does, slides between its two stages beside a reference picture,
/// takes a typed stage in place of the one in view and plays with the game's own tools. It
/// writes the collect-tile report when it first becomes active.
class CheckLevelDataUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(CheckLevelDataUI)

    CheckLevelDataUI();

    engine::Node* TopTransform = nullptr;
    engine::Node* BottomTransform = nullptr;
    engine::Text* LevelText = nullptr;
    engine::Button* SettingBtn = nullptr;
    engine::Button* ShuffleBtn = nullptr;
    engine::Button* HintBtn = nullptr;
    engine::Button* MagnetBtn = nullptr;
    engine::Button* ShopBtn = nullptr;
    Quorrel::HintItem* HintItem = nullptr;
    Quorrel::HintItem* Magnet = nullptr;
    Quorrel::HintItem* Shuffle = nullptr;
    PrepareTime* prepareTime = nullptr;
    RemainingTime* remainingTime = nullptr;
    RewardedVideoWidget* rewardedVideoWidget = nullptr;
    TileRegion* tileRegion = nullptr;
    BottomRegion* bottomRegion = nullptr;
    engine::Node* ButtonContainer = nullptr;
    bool isFinishing = false;
    bool isAnim = false;
    /// The level shown; the level controller's own content.
    std::optional<MatchLevelData> levelData;
    engine::Node* goldenNode = nullptr;
    engine::Text* goldenText = nullptr;
    int levelId = 1;
    /// Level numbers name rows of the daily-challenge table instead of the regular ones.
    bool isDc = false;
    engine::Button* lBtn = nullptr;
    engine::Button* rBtn = nullptr;
    engine::Button* loadBtn = nullptr;
    engine::Button* customBtn = nullptr;
    engine::Button* switchBtn = nullptr;
    /// The stage in view: 0 the first, 1 the second.
    int step = 0;
    engine::Image* levelScreen = nullptr;
    engine::InputField* customContent = nullptr;

    void OnCreate() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;
    void OnPause() override;
    void OnResume() override;
    void start() override;
    void update() override;

    void onLoadPreLevel();
    void onLoadNextLevel();
    void onLoadLevel();
    void onSwitchStep();
    void onCustomClick();
    void loadLevel();
    void loadCustomLevel();
    /// The level's opening (not awaited): caption, board, tray, then taps open.
    void begin();
    /// Slides the board to stage `s` and shows that stage's picture.
    void loadStep(int s);
    /// Shows the reference picture of the stage in view, or hides it.
    void loadLevelScreen();
    /// Writes the screen as the reference picture of the stage in view; false when the level
    /// has no picture name or the screen could not be written.
    bool saveLevelScreen();
    /// How far the board slides to bring its second stage into view.
    float stageDistance() const;
    /// Where the stage in view's reference picture lives; empty for a level without one.
    std::filesystem::path levelScreenPath() const;
    void updateGoldenCount();
    void UpdateInfo();
    void showUI();
    void setGameCanClick(bool enabled);
    void setWidgetCanClick(bool canClick);

    void OnSetting();
    void OnShop();
    void OnHint();
    void OnMagnet();
    void OnShuffle();
    void OnShare();
    void OnRotateHelp();

  private:
    void AddListeners();
    /// Clears the board and the tray and asks the tables for `levelId`; false (logged under
    /// `what`) when the level has no row.
    bool fetchLevel(const char* what);
    void showCaption();
    static engine::Task<void> BeginFlow(engine::Ref<CheckLevelDataUI> self, int run);

    /// The game's host, except that both stages are always built side by side: the window is
    /// there to look at each of them.
    struct BothStagesHost : GameBoardHost {
        bool IsOnlyLevel2() const override { return false; }
    };
    BothStagesHost boardHost;
    /// Moves at every begin, so an earlier opening still waiting ends quietly.
    int beginRun = 0;
};

}  // namespace Quorrel
