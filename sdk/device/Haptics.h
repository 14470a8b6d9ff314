#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/core/RecentLog.h"

namespace sdk {

/// The device's haptics service as the game calls it.
class Haptics {
  public:
    virtual ~Haptics() = default;
    virtual void playConstant(float amplitude, float frequency, float durationSeconds) = 0;
    virtual void playEmphasis(float amplitude, float frequency) = 0;
    /// What the device can do, as one line of text.
    virtual std::string capabilities() const = 0;
    /// Lets go of the motor while something else (a full-screen ad) owns the screen.
    virtual void release() = 0;
    /// Takes the motor (again); haptics played before that may be dropped by a device.
    virtual void initialize() = 0;

    static Haptics& current();
    static void setCurrent(std::shared_ptr<Haptics> haptics);
};

/// The desktop stand-in: records each haptic so tests can see what would have been felt.
class HapticsRecorder : public Haptics {
  public:
    struct Played {
        std::string kind;
        float amplitude, frequency, duration;
    };
    void playConstant(float amplitude, float frequency, float durationSeconds) override;
    void playEmphasis(float amplitude, float frequency) override;
    std::string capabilities() const override { return "desktop: no haptics motor"; }
    void release() override;
    void initialize() override;
    engine::RecentLog<Played> played;
    /// "release" and "initialize" in the order they came.
    engine::RecentLog<std::string> lifecycle;
    bool released = false;
};

}  // namespace sdk
