#pragma once

namespace Vastrel {

/// Short haptics on tile touches, gated by the player's vibration switch.
class VibrationMng {
  public:
    static VibrationMng& Instance();
    /// One constant haptic (amplitude 1, frequency 0, 0.02 s) while the vibration switch is on.
    void VibrateTiny();
    /// An emphasis haptic whose amplitude grows 0.005 per unit of `count`.
    void VibrateEmphasis(int count);
    /// Takes the haptics service at start and after each full-screen ad.
    void Init();
    /// Lets go of the haptics service while a full-screen ad is up.
    void Release();
    /// Logs what the device's haptics can do.
    void LogCapabilities();
};

}  // namespace Vastrel
