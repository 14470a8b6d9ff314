#pragma once

namespace Quorrel {

/// The live-event states that decide a regular level's event tiles: the Vud Udad race in Go
/// gives golden tiles, a running collect event collect tiles. The event logic answers in the
/// game; tests and the level tools set fixed answers.
class LevelEventStatus {
  public:
    virtual ~LevelEventStatus() = default;
    /// The race's status object is in status Go.
    virtual bool isRedUzavGo() const = 0;
    /// As GoldenLogic::isGoldenBlockActive(): the collect event is in status Go.
    virtual bool isGoldenBlockActive() const = 0;
};

/// Fixed answers; the default has no event running.
class FixedLevelEventStatus : public LevelEventStatus {
  public:
    FixedLevelEventStatus(bool redUzavGo = false, bool goldenBlockActive = false)
        : redUzavGo(redUzavGo), goldenBlockActive(goldenBlockActive) {}
    bool isRedUzavGo() const override { return redUzavGo; }
    bool isGoldenBlockActive() const override { return goldenBlockActive; }

    bool redUzavGo;
    bool goldenBlockActive;
};

}  // namespace Quorrel
