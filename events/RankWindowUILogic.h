#pragma once

#include <string_view>

namespace Quorrel {

/// The league intro's pop-up rule: once per period, while the league runs, on the home page or
/// in a regular level.
class RankWindowUILogic {
  public:
    static constexpr std::string_view UIName = "RankWindowUI";

    bool IsNeedToShow() const;
    /// Marks the intro seen for the period (saved), which lets wins score, and opens it.
    void Show();
};

}  // namespace Quorrel
