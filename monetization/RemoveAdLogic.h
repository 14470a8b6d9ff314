#pragma once

namespace Quorrel {

/// The remove-ads prompt after a shown interstitial: from `GameConfig::Ad::RemoveAdLevel` on, at
/// most once every `GameConfig::RemoveAdTipInterval` on the game clock, never after ads were
/// removed.
class RemoveAdLogic {
  public:
    /// False as well when the shop has no remove-ads row, since the screen would have nothing
    /// to sell.
    bool IsNeedToShow() const;
    /// Stamps the prompt's time, then opens "RemoveAdUI".
    void Show();
};

}  // namespace Quorrel
