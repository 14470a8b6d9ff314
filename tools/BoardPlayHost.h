#pragma once

#include <string>

#include "board/model/BoardHost.h"

namespace Quorrel {

/// The host of the development board player: taps open until the tray fills, the level's
/// end noted as "won" or "tray full", sounds played when the game's audio is there. Nothing is
/// scored or saved.
class BoardPlayHost : public BoardHost {
  public:
    /// Plays both stages instead of the second alone.
    bool bothStages = false;
    bool canClick = true;
    /// "won", "tray full", or empty while the level runs.
    std::string ending;

    int64_t NowMs() const override;
    bool CanTouch() const override { return canClick; }
    void SetCanClick(bool c) override { canClick = c; }
    void Finish(float delay) override;
    void OpenOutOfSpace() override;
    void PlaySound(const std::string& name) override;
    bool IsOnlyLevel2() const override { return !bothStages; }
};

}  // namespace Quorrel
