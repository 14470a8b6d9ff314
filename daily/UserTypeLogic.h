#pragma once

#include <vector>

namespace Quorrel {

class UserTypeElement;

/// The player segments and the coin-reward ratios that follow from them: whether the player
/// has ever paid and whether the balance reaches one coin unit.
class UserTypeLogic {
  public:
    /// 0 paid and holds a coin unit, 1 paid and holds less, 2 never paid and holds a unit,
    /// 3 never paid and holds less.
    int GetType() const;
    /// The daily bonus multiplier: a uniform draw in the segment's range times the balance
    /// correction.
    float GetDailyBonusRatio() const;
    /// The same rule on the chapter column.
    float GetChapterBonusRatio() const;
    /// The correction by balance: the first "CashRewardAdjust" row, in table order, whose
    /// threshold reaches the balance in coin units, else the last row.
    float GetAdjustRatio() const;

  private:
    /// The "UserType" row of this player's payment state, or null with a warning.
    static UserTypeElement* ownRow();
    /// A draw in [list[0], list[1]] times the correction; 1 with a warning naming `column`
    /// when the list holds fewer than two numbers.
    float drawRatio(const std::vector<float>* list, const char* column) const;
};

}  // namespace Quorrel
