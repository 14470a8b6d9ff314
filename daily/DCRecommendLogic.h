#pragma once

#include <string>

namespace Quorrel {

/// The pop-up that reminds the player, at most once a day, that today's puzzle waits: never at
/// the day's first qualifying ask, from the second on until it has shown. The counters live in
/// memory only and roll over at the first ask of a new day.
class DCRecommendLogic {
  public:
    /// Counts the ask when the feature is open, today's puzzle is not started and a regular
    /// level runs.
    bool IsNeedToShow();
    void Show();

    std::string curYMDDate;
    int todayPlayRegularLevelTimes = 0;
    bool isTodayPopDCStart = false;
};

}  // namespace Quorrel
