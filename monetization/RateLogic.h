#pragma once

#include <string>

namespace Quorrel {

/// The rate-us prompt while regular level 11, 51 or 201 is played, until the player has rated.
/// The Amazon build promises coins for a rating; the others show stars.
class RateLogic {
  public:
    void Init();
    bool IsNeedToShow() const;
    /// Opens the build's rate screen and lets the store prepare its review flow.
    void Show();
    /// "RateCashUI" on the Amazon build, "RateUI" on the others.
    static std::string GetUIName();
    /// Opens the store's rating when `isToRate`; in every case the player counts as rated.
    void Rate(bool isToRate);
    /// Pays the rating reward into the wallet and returns it.
    int Collect();
};

}  // namespace Quorrel
