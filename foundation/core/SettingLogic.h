#pragma once

namespace Quorrel {

/// Applies the player's music and sound switches to the audio manager at start-up.
class SettingLogic {
  public:
    /// Music mute = not Music; plays "ui"; sound mute = not Sound.
    void StartAudioBySetting();
};

}  // namespace Quorrel
