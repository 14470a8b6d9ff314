#pragma once

#include <cstdint>
#include <string>

namespace Quorrel {

/// What a level board reports to, and asks of, the game around it: taps on and off, the
/// level's end, scores, sounds and bus messages. The defaults are a tool run's: taps always
/// open, nothing recorded, nothing heard; the in-game host turns them into the level
/// controller's fields and calls.
class BoardHost {
  public:
    virtual ~BoardHost() = default;

    /// The trusted clock, in milliseconds (0 is the earliest date).
    virtual int64_t NowMs() const { return 0; }
    /// Taps are open: the level controller's canClick or touchIgnoreAnim.
    virtual bool CanTouch() const { return true; }
    virtual void SetCanClick(bool /*canClick*/) {}
    /// The difficulty rules run on the picks of this host's levels: the game's do, a tool's
    /// only when it turns them on; read once, when a board is made.
    virtual bool RunsTileRules() const { return false; }
    /// A level is being played; the stage end settles nothing otherwise.
    virtual bool IsGaming() const { return true; }
    /// Settles the won level after `delay` seconds.
    virtual void Finish(float /*delay*/) {}
    /// The full-tray ending: opens the out-of-space screen.
    virtual void OpenOutOfSpace() {}

    /// A tile went into the tray by a tap or the hint, after the board's statistics counted it:
    /// "LevelStep".
    virtual void RecordStep() {}
    /// One sun for the race; one collect point, times the event multiplier, returned.
    virtual void GoldenScore() {}
    virtual int CollectScore() { return 1; }
    /// The level controller's activityScoreMulti.
    virtual int ActivityScoreMulti() const { return 1; }
    /// A sun or collect icon reached its counter.
    virtual void GoldenCollected() {}

    virtual void PlaySound(const std::string& /*name*/) {}
    virtual void VibrateTiny() {}
    /// A payload-free message on the bus ("LevelGridGuide", "LevelStep2Guide", "TouchToy").
    virtual void SendMessage(const std::string& /*name*/) {}

    /// The remote switches "IsOnlyLevel2" and "IsComboSound".
    virtual bool IsOnlyLevel2() const { return true; }
    virtual bool IsComboSound() const { return true; }
    /// The take-out tool's tutorial level, and the first level's tutorial running.
    virtual bool IsGridGuideLevel() const { return false; }
    virtual bool IsGuidingFreshman() const { return false; }
};

}  // namespace Quorrel
