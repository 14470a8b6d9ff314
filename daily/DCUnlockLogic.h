#pragma once

namespace Quorrel {

/// The pop-up that announces the daily challenge once, in the regular level played exactly at
/// the unlock level. Its one fact is DCData::IsNewFeatureShowed.
class DCUnlockLogic {
  public:
    bool IsNeedToShow() const;
    /// The flag is saved here, so whatever the player does on the screen it never shows again.
    void Show();
};

}  // namespace Quorrel
