#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/content/MatchLevelData.h"
#include "engine/core/Task.h"
#include "engine/scene/Object.h"
#include "ui/BaseUI.h"

namespace engine {
class Animator;
class Button;
class CanvasGroup;
class Image;
class Node;
class Text;
}  // namespace engine

namespace Quorrel {

class CollectRewardBarWidget;
class DoubleTimeWidget;
class IconAnim;
class PiggyBankWidget;
class RankLevelClearWidget;
class TrackingWidget;

/// The level-clear screen "LevelclearUI" over the in-game screen after a won level: chapter
/// progress and the chapter's reward box (or the challenge day), the widgets' gains, then
/// continue, a video for extra coins and continue, or home. Its controller has no "Open"
/// state on purpose: the opening states Init starts must not be replaced by the base open.
class LevelClearUI : public Vastrel::UI::BaseUI {
  public:
    ENGINE_COMPONENT_NAME(LevelClearUI)

    engine::Button* ContinueBtn = nullptr;
    engine::Button* RvBtn = nullptr;
    engine::Button* HomeBtn = nullptr;
    engine::Button* CloseBtn = nullptr;
    engine::Button* TrackBtn = nullptr;
    engine::Node* upBtnNode = nullptr;
    engine::Node* downBtnNode = nullptr;
    engine::Text* ShowRVCash = nullptr;
    engine::Node* StartRvCoin = nullptr;
    engine::Node* WinObj = nullptr;
    engine::Node* LevelClearObj = nullptr;
    engine::Node* NormalPart = nullptr;
    engine::Node* DCPart = nullptr;
    engine::Animator* NormalGiftAnim = nullptr;
    engine::Node* GiftLight = nullptr;
    engine::Node* GiftReward = nullptr;
    engine::Node* RewardCoin = nullptr;
    engine::Text* RewardCoinText = nullptr;
    engine::Text* DCDayText = nullptr;
    engine::Node* titleNode = nullptr;
    engine::Image* LevelProgressBarImg = nullptr;
    engine::Text* LevelProgressTxt = nullptr;
    PiggyBankWidget* piggyBankWidget = nullptr;
    RankLevelClearWidget* rankWidget = nullptr;
    CollectRewardBarWidget* activityBar = nullptr;
    DoubleTimeWidget* doubleTimeWidget = nullptr;
    TrackingWidget* trackingWidget = nullptr;
    engine::Node* BlockAdBarObj = nullptr;
    engine::CanvasGroup* panelCanvasGroup = nullptr;
    std::vector<IconAnim*> iconAnimArray;

    std::optional<MatchLevelData> levelData;
    int RvCoinNum = 0;
    bool OpenBox = false;
    bool isAnimFinished = true;
    bool isSkip = false;
    bool isBtnShow = false;
    bool skip = false;
    bool skipGolden = false;
    /// The chapter box of the level just won has been opened here. A reopen from the lives
    /// screen keeps it, so the box opens, reports and flies its coins once per win however
    /// often the screen comes back.
    bool chapterBoxShown = false;
    /// Coins of this win's chapter box that the coin bars do not show yet: the win paid them,
    /// and a flight or the screen's leaving shows them, once.
    int boxCashToShow = 0;

    void OnCreate() override;
    void onEnable() override;
    void Init(const std::shared_ptr<Vastrel::BaseEventParams>& data) override;

    bool getCanClick() const { return canClick && isAnimFinished; }
    bool ShowBlockAd();
    void Next(bool ShowRV);
    void skipClearData();
    void openBarActiveUI();
    bool checkSkip() const;
    bool checkSkipGolden() const;

    /// Eight coin images fly from `start` into the coin bar, which counts up by `AddCashNum`.
    static engine::Task<void> PlayGetCashAni(engine::Node* start, int AddCashNum);

    void OnContinue();
    void OnWatchRV();
    void onHomeBtnClick();
    void onCloseBtnClick();
    void onTrackingClick();

  private:
    bool canAct() const { return canClick && (isAnimFinished || isSkip); }
    bool isDaily() const;
    /// Opens the lives screen; its close brings this screen back for the same win.
    void openLivesThenReturn();
    void placeButtons();
    void setButtonShown(engine::Button* button, bool shown);
    void showRvButton();
    /// A wait of a state on the screen's animator: started, two frames, then its length.
    static engine::Task<void> WaitState(engine::Ref<LevelClearUI> self, std::string state);

    static engine::Task<void> PlayLevelOverAni(engine::Ref<LevelClearUI> self, int run, bool isChapter,
                                               int index);
    static engine::Task<void> ShowDC(engine::Ref<LevelClearUI> self, int run);
    static engine::Task<void> CommonTail(engine::Ref<LevelClearUI> self, int run);
    static engine::Task<void> ShowButtonsSkip(engine::Ref<LevelClearUI> self, int run);
    static engine::Task<void> OpenBoxRewardUI(engine::Ref<LevelClearUI> self, int run);
    static engine::Task<void> ContinueFlow(engine::Ref<LevelClearUI> self);
    static engine::Task<void> WatchRVFlow(engine::Ref<LevelClearUI> self);
    static engine::Task<void> HomeFlow(engine::Ref<LevelClearUI> self);
    /// Without a life the lives screen comes first; else this screen closes and the next level starts.
    static engine::Task<void> NextOrLives(engine::Ref<LevelClearUI> self, bool showRV);

    /// The box coins no flight has shown jump into the coin bars: the screen is left.
    void showBoxCash();
    /// The video's flight counts the box coins with its own.
    bool rvShowsBox = false;

    /// Bumped by each Init: a sequence of an earlier opening stops at its next wait.
    int sequenceRun = 0;
    /// Set by the lives screen's close just before it reopens this screen.
    bool reopening = false;
    bool stale(int run) const { return run != sequenceRun; }
};

}  // namespace Quorrel
