#pragma once

#include "board/model/BoardHost.h"

namespace Quorrel {

class LevelBoard;

/// The in-game host of the running level board: the level controller's fields and calls, the
/// trusted clock, sounds, haptics, the message and analytics buses and the out-of-space screen.
/// The one place where the board meets GameCtrl.
class GameBoardHost : public BoardHost {
  public:
    /// The board the game is playing, or null; GameCtrl reads its tray through it.
    static void SetRunning(const LevelBoard* board);
    static const LevelBoard* Running();
    static int RunningTrayFreeCount();
    /// Tiles of complete triples still in the running tray.
    static int RunningTrayMatchedCount();

    int64_t NowMs() const override;
    bool CanTouch() const override;
    void SetCanClick(bool canClick) override;
    bool RunsTileRules() const override { return true; }
    bool IsGaming() const override;
    void Finish(float delay) override;
    void OpenOutOfSpace() override;
    void RecordStep() override;
    int ActivityScoreMulti() const override;
    int CollectScore() override;
    /// A matched sun counts for the Vud Udad race.
    void GoldenScore() override;
    void PlaySound(const std::string& name) override;
    void VibrateTiny() override;
    void SendMessage(const std::string& name) override;
    bool IsOnlyLevel2() const override;
    bool IsComboSound() const override;
    bool IsGridGuideLevel() const override;
    bool IsGuidingFreshman() const override;
};

}  // namespace Quorrel
